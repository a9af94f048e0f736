-- Application periods, application decisions and single-course exam choices.
CREATE TABLE pencere_duyurusu (
    ogretim_yili     TEXT    NOT NULL,
    pencere_kodu     TEXT    NOT NULL,
    duyuru_tarihi    TEXT    NOT NULL,
    basvuru_son_gunu TEXT    NOT NULL,
    duyuru_referansi TEXT    NOT NULL CHECK (duyuru_referansi <> ''),
    yayim_yeri       TEXT    NOT NULL DEFAULT '',
    olusturuldu_at   TEXT    NOT NULL,
    silindi_mi       INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1)),
    CONSTRAINT pencere_duyurusu_pencere UNIQUE (ogretim_yili, pencere_kodu)
);

CREATE TABLE basvuru (
    ogrenci_id      INTEGER NOT NULL REFERENCES ogrenci (id),
    ogretim_yili    TEXT    NOT NULL,
    pencere_kodu    TEXT    NOT NULL,
    durum           TEXT    NOT NULL CHECK (durum IN ('basvurdu', 'basvurmadi')),
    basvuru_tarihi  TEXT,
    belge_referansi TEXT    NOT NULL DEFAULT '',
    gec_basvuru_mu  INTEGER NOT NULL DEFAULT 0 CHECK (gec_basvuru_mu IN (0, 1)),
    mudur_onay_no   TEXT,
    olusturuldu_at  TEXT    NOT NULL,
    silindi_mi      INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1)),
    CONSTRAINT basvuru_ogrenci_pencere UNIQUE (ogrenci_id, ogretim_yili, pencere_kodu)
);
CREATE INDEX basvuru_pencere ON basvuru (ogretim_yili, pencere_kodu);

-- One live choice per student, year and window is kept by the service; deleted choices stay.
CREATE TABLE tek_ders_secimi (
    ogretim_yili        TEXT    NOT NULL,
    pencere_kodu        TEXT    NOT NULL,
    ogrenci_id          INTEGER NOT NULL REFERENCES ogrenci (id),
    sorumluluk_kaydi_id INTEGER NOT NULL REFERENCES sorumluluk_kaydi (id),
    olusturuldu_at      TEXT    NOT NULL,
    silindi_mi          INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1))
);
CREATE INDEX tek_ders_secimi_pencere ON tek_ders_secimi (ogretim_yili, pencere_kodu, ogrenci_id);
CREATE INDEX tek_ders_secimi_sorumluluk ON tek_ders_secimi (sorumluluk_kaydi_id);

CREATE VIEW v_pencere_duyurusu AS SELECT * FROM pencere_duyurusu WHERE silindi_mi = 0;
CREATE VIEW v_basvuru AS SELECT * FROM basvuru WHERE silindi_mi = 0;
CREATE VIEW v_tek_ders_secimi AS SELECT * FROM tek_ders_secimi WHERE silindi_mi = 0;
