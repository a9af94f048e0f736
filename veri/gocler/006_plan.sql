-- Saved exam plans, their sessions, halls, students and duty assignments.
CREATE TABLE plan (
    id                    INTEGER PRIMARY KEY,
    pencere_kodu          TEXT    NOT NULL,
    tur                   TEXT    NOT NULL DEFAULT 'olagan' CHECK (tur IN ('olagan', 'tek_ders')),
    ogretim_yili          TEXT    NOT NULL,
    parametreler_json     TEXT    NOT NULL DEFAULT '{}',
    kisisel_sinirlar_json TEXT    NOT NULL DEFAULT '{}',
    durum                 TEXT    NOT NULL DEFAULT 'taslak' CHECK (durum IN ('taslak', 'kesin')),
    mudur_onay_no         TEXT,
    uretildi_at           TEXT    NOT NULL,
    kesinlesti_at         TEXT,
    silindi_mi            INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1))
);
CREATE INDEX plan_pencere ON plan (ogretim_yili, pencere_kodu, tur);

CREATE TABLE oturum (
    id                   INTEGER PRIMARY KEY,
    plan_id              INTEGER NOT NULL REFERENCES plan (id),
    anahtar              TEXT    NOT NULL,
    ders_id              INTEGER NOT NULL REFERENCES ders (id),
    duzey_kumesi         TEXT    NOT NULL,
    oturum_turu          TEXT    NOT NULL DEFAULT 'yazili' CHECK (oturum_turu IN ('yazili', 'uygulama')),
    birim_anahtari       TEXT    NOT NULL,
    tarih                TEXT    NOT NULL,
    saat                 TEXT    NOT NULL,
    sure                 INTEGER NOT NULL,
    hafta_sonu_gerekcesi TEXT    NOT NULL DEFAULT '',
    kilitli_mi           INTEGER NOT NULL DEFAULT 0 CHECK (kilitli_mi IN (0, 1)),
    silindi_mi           INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1)),
    CONSTRAINT oturum_plan_anahtar UNIQUE (plan_id, anahtar)
);
CREATE INDEX oturum_ders ON oturum (ders_id);
CREATE INDEX oturum_tarih ON oturum (tarih, saat);

CREATE TABLE oturum_salon (
    oturum_id INTEGER NOT NULL REFERENCES oturum (id),
    salon_id  INTEGER NOT NULL REFERENCES salon (id),
    sira      INTEGER NOT NULL,
    PRIMARY KEY (oturum_id, sira)
);
CREATE INDEX oturum_salon_salon ON oturum_salon (salon_id);

CREATE TABLE oturum_ogrenci (
    oturum_id  INTEGER NOT NULL REFERENCES oturum (id),
    ogrenci_id INTEGER NOT NULL REFERENCES ogrenci (id),
    salon_id   INTEGER REFERENCES salon (id),
    sira       INTEGER NOT NULL,
    PRIMARY KEY (oturum_id, sira)
);
CREATE INDEX oturum_ogrenci_ogrenci ON oturum_ogrenci (ogrenci_id);
CREATE INDEX oturum_ogrenci_salon ON oturum_ogrenci (salon_id);

CREATE TABLE gorevlendirme (
    id                     INTEGER PRIMARY KEY,
    oturum_id              INTEGER NOT NULL REFERENCES oturum (id),
    personel_id            INTEGER NOT NULL REFERENCES personel (id),
    rol                    TEXT    NOT NULL CHECK (rol IN ('komisyon_uyesi', 'gozcu')),
    ucretlendirilebilir_mi INTEGER NOT NULL DEFAULT 1 CHECK (ucretlendirilebilir_mi IN (0, 1)),
    gerekce                TEXT    NOT NULL DEFAULT '',
    kilitli_mi             INTEGER NOT NULL DEFAULT 0 CHECK (kilitli_mi IN (0, 1)),
    salon_id               INTEGER REFERENCES salon (id)
);
CREATE INDEX gorevlendirme_oturum ON gorevlendirme (oturum_id);
CREATE INDEX gorevlendirme_personel ON gorevlendirme (personel_id);
CREATE INDEX gorevlendirme_salon ON gorevlendirme (salon_id);

CREATE TABLE gorevli_degisikligi (
    id               INTEGER PRIMARY KEY,
    gorevlendirme_id INTEGER NOT NULL REFERENCES gorevlendirme (id),
    eski_personel_id INTEGER NOT NULL REFERENCES personel (id),
    yeni_personel_id INTEGER NOT NULL REFERENCES personel (id),
    mudur_onay_no    TEXT    NOT NULL CHECK (mudur_onay_no <> ''),
    gerekce          TEXT    NOT NULL CHECK (gerekce <> ''),
    olusturuldu_at   TEXT    NOT NULL
);
CREATE INDEX gorevli_degisikligi_gorevlendirme ON gorevli_degisikligi (gorevlendirme_id);
CREATE INDEX gorevli_degisikligi_eski ON gorevli_degisikligi (eski_personel_id);
CREATE INDEX gorevli_degisikligi_yeni ON gorevli_degisikligi (yeni_personel_id);

-- A deleted or replaced plan takes its sessions, and with them their halls, students and
-- assignments, out of every view.
CREATE VIEW v_plan AS SELECT * FROM plan WHERE silindi_mi = 0;
CREATE VIEW v_oturum AS
    SELECT * FROM oturum WHERE silindi_mi = 0 AND plan_id IN (SELECT id FROM v_plan);
CREATE VIEW v_oturum_salon AS
    SELECT * FROM oturum_salon WHERE oturum_id IN (SELECT id FROM v_oturum);
CREATE VIEW v_oturum_ogrenci AS
    SELECT * FROM oturum_ogrenci WHERE oturum_id IN (SELECT id FROM v_oturum);
CREATE VIEW v_gorevlendirme AS
    SELECT * FROM gorevlendirme WHERE oturum_id IN (SELECT id FROM v_oturum);
