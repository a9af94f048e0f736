-- Students, courses, course-branch matchings and responsibility records.
CREATE TABLE ogrenci (
    id                       INTEGER PRIMARY KEY,
    okul_no                  TEXT    NOT NULL,
    ad_soyad                 TEXT    NOT NULL,
    sube                     TEXT    NOT NULL,
    sinif_duzeyi             INTEGER NOT NULL,
    mezun_olamayan_mi        INTEGER NOT NULL DEFAULT 0 CHECK (mezun_olamayan_mi IN (0, 1)),
    devamsizlik_tebligati_mi INTEGER NOT NULL DEFAULT 0 CHECK (devamsizlik_tebligati_mi IN (0, 1)),
    isaret_ogretim_yili      TEXT    NOT NULL DEFAULT '',
    silindi_mi               INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1)),
    CONSTRAINT ogrenci_okul_no_sube UNIQUE (okul_no, sube)
);

CREATE TABLE ders (
    id               INTEGER PRIMARY KEY,
    ad               TEXT    NOT NULL,
    ad_anahtari      TEXT    NOT NULL,
    brans            TEXT,
    esdeger_branslar TEXT,
    iki_asamali_mi   INTEGER NOT NULL DEFAULT 0 CHECK (iki_asamali_mi IN (0, 1)),
    yabanci_dil_mi   INTEGER NOT NULL DEFAULT 0 CHECK (yabanci_dil_mi IN (0, 1)),
    silindi_mi       INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1)),
    CONSTRAINT ders_ad_anahtari UNIQUE (ad_anahtari)
);

CREATE TABLE ders_brans (
    ders_id          INTEGER NOT NULL REFERENCES ders (id),
    brans            TEXT    NOT NULL,
    surum            INTEGER NOT NULL,
    karar_metni      TEXT    NOT NULL DEFAULT '',
    etkin_baslangic  TEXT    NOT NULL,
    PRIMARY KEY (ders_id, surum)
);

CREATE TABLE sorumluluk_kaydi (
    id             INTEGER PRIMARY KEY,
    ogrenci_id     INTEGER NOT NULL REFERENCES ogrenci (id),
    ders_id        INTEGER NOT NULL REFERENCES ders (id),
    duzey          INTEGER NOT NULL,
    kaynak         TEXT    NOT NULL DEFAULT 'basarisizlik',
    durum          TEXT    NOT NULL DEFAULT 'aktif',
    ice_aktarim_id INTEGER REFERENCES ice_aktarim (id),
    silindi_mi     INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1)),
    CONSTRAINT sorumluluk_kaydi_anahtar UNIQUE (ogrenci_id, ders_id, duzey, kaynak)
);
CREATE INDEX sorumluluk_kaydi_ders ON sorumluluk_kaydi (ders_id);
CREATE INDEX sorumluluk_kaydi_aktarim ON sorumluluk_kaydi (ice_aktarim_id);

CREATE TABLE sorumluluk_aktarim_satiri (
    ice_aktarim_id INTEGER NOT NULL REFERENCES ice_aktarim (id),
    satir_no       INTEGER NOT NULL,
    okul_no        TEXT    NOT NULL,
    ad_soyad       TEXT    NOT NULL,
    sube           TEXT    NOT NULL,
    duzey          INTEGER NOT NULL,
    ders_adi       TEXT    NOT NULL,
    kaynak         TEXT    NOT NULL,
    eylem          TEXT    NOT NULL,
    PRIMARY KEY (ice_aktarim_id, satir_no)
);

CREATE VIEW v_ogrenci AS SELECT * FROM ogrenci WHERE silindi_mi = 0;
CREATE VIEW v_ders AS SELECT * FROM ders WHERE silindi_mi = 0;
CREATE VIEW v_sorumluluk_kaydi AS SELECT * FROM sorumluluk_kaydi WHERE silindi_mi = 0;
