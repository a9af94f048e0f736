-- Report imports, the branch pool, staff and their unavailable times.
CREATE TABLE ice_aktarim (
    id             INTEGER PRIMARY KEY,
    tur            TEXT    NOT NULL CHECK (tur IN ('personel', 'sorumluluk')),
    dosya_adi      TEXT    NOT NULL,
    sha256         TEXT    NOT NULL,
    durum          TEXT    NOT NULL DEFAULT 'onizleme',
    olusturuldu_at TEXT    NOT NULL,
    onaylandi_at   TEXT,
    eklenen        INTEGER NOT NULL DEFAULT 0,
    guncellenen    INTEGER NOT NULL DEFAULT 0,
    degismedi      INTEGER NOT NULL DEFAULT 0,
    cikan          INTEGER NOT NULL DEFAULT 0,
    -- A repeated preview of the same file reuses its row.
    CONSTRAINT ice_aktarim_dosya UNIQUE (tur, sha256)
);

CREATE TABLE brans_havuzu (
    id             INTEGER PRIMARY KEY,
    ad             TEXT    NOT NULL,
    ad_anahtari    TEXT    NOT NULL,
    kaynak         TEXT    NOT NULL,
    aktif_mi       INTEGER NOT NULL DEFAULT 1 CHECK (aktif_mi IN (0, 1)),
    olusturuldu_at TEXT    NOT NULL,
    guncellendi_at TEXT    NOT NULL,
    CONSTRAINT brans_havuzu_ad_anahtari UNIQUE (ad_anahtari)
);

-- Two people may share a name when the report tells them apart by register number, so the
-- name key is indexed but not declared unique.
CREATE TABLE personel (
    id                INTEGER PRIMARY KEY,
    ad                TEXT    NOT NULL,
    ad_anahtari       TEXT    NOT NULL,
    brans             TEXT    NOT NULL DEFAULT '',
    unvan             TEXT    NOT NULL DEFAULT '',
    personel_tipi     TEXT    NOT NULL DEFAULT 'diger',
    kadro_durumu      TEXT    NOT NULL DEFAULT '',
    kurum_sicil_no    TEXT,
    aktif_mi          INTEGER NOT NULL DEFAULT 1 CHECK (aktif_mi IN (0, 1)),
    silindi_mi        INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1)),
    kaynak_aktarim_id INTEGER REFERENCES ice_aktarim (id)
);
CREATE INDEX personel_ad_anahtari ON personel (ad_anahtari);
CREATE INDEX personel_kaynak_aktarim ON personel (kaynak_aktarim_id);

-- Either a weekly record (weekday) or a dated one (start and end day), never both; hours
-- come in pairs or not at all.
CREATE TABLE personel_musaitlik (
    id             INTEGER PRIMARY KEY,
    personel_id    INTEGER NOT NULL REFERENCES personel (id),
    hafta_gunu     INTEGER CHECK (hafta_gunu BETWEEN 0 AND 6),
    bas_tarih      TEXT,
    bit_tarih      TEXT,
    bas_saat       TEXT,
    bit_saat       TEXT,
    aciklama       TEXT    NOT NULL DEFAULT '',
    olusturuldu_at TEXT    NOT NULL,
    silindi_mi     INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1)),
    CHECK ((hafta_gunu IS NULL) <> (bas_tarih IS NULL)),
    CHECK ((bas_tarih IS NULL) = (bit_tarih IS NULL)),
    CHECK (bit_tarih >= bas_tarih),
    CHECK ((bas_saat IS NULL) = (bit_saat IS NULL)),
    CHECK (bas_saat < bit_saat)
);
CREATE INDEX personel_musaitlik_personel ON personel_musaitlik (personel_id);

CREATE TABLE personel_aktarim_satiri (
    ice_aktarim_id INTEGER NOT NULL REFERENCES ice_aktarim (id),
    satir_no       INTEGER NOT NULL,
    ad             TEXT    NOT NULL,
    unvan          TEXT    NOT NULL DEFAULT '',
    kadro_durumu   TEXT    NOT NULL DEFAULT '',
    brans          TEXT    NOT NULL DEFAULT '',
    personel_tipi  TEXT    NOT NULL DEFAULT '',
    kurum_sicil_no TEXT,
    eylem          TEXT    NOT NULL,
    PRIMARY KEY (ice_aktarim_id, satir_no)
);

CREATE VIEW v_brans_havuzu AS SELECT * FROM brans_havuzu WHERE aktif_mi = 1;
CREATE VIEW v_personel AS SELECT * FROM personel WHERE silindi_mi = 0;
CREATE VIEW v_personel_musaitlik AS SELECT * FROM personel_musaitlik WHERE silindi_mi = 0;
