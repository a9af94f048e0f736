-- Institution settings, holidays and exam halls.
CREATE TABLE kurum_ayari (
    anahtar        TEXT NOT NULL,
    deger          TEXT NOT NULL DEFAULT '',
    guncellendi_at TEXT NOT NULL,
    CONSTRAINT kurum_ayari_anahtar UNIQUE (anahtar)
);

-- At most one live row per date is kept by the holiday service; deleted rows may repeat it.
CREATE TABLE tatil_gunu (
    id         INTEGER PRIMARY KEY,
    tarih      TEXT    NOT NULL,
    aciklama   TEXT    NOT NULL DEFAULT '',
    silindi_mi INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1))
);
CREATE INDEX tatil_gunu_tarih ON tatil_gunu (tarih);

-- The name key is unique over deleted rows too: adding a deleted hall's name revives it.
CREATE TABLE salon (
    id          INTEGER PRIMARY KEY,
    ad          TEXT    NOT NULL,
    ad_anahtari TEXT    NOT NULL,
    kapasite    INTEGER NOT NULL CHECK (kapasite > 0),
    aktif_mi    INTEGER NOT NULL DEFAULT 1 CHECK (aktif_mi IN (0, 1)),
    silindi_mi  INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1)),
    CONSTRAINT salon_ad_anahtari UNIQUE (ad_anahtari)
);

CREATE VIEW v_tatil_gunu AS SELECT * FROM tatil_gunu WHERE silindi_mi = 0;
CREATE VIEW v_salon AS SELECT * FROM salon WHERE silindi_mi = 0;
