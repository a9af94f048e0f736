-- Handover of exam papers and the versions and files of generated documents.
CREATE TABLE evrak_teslim (
    oturum_id               INTEGER NOT NULL REFERENCES oturum (id),
    evrak_turu              TEXT    NOT NULL,
    adet                    INTEGER CHECK (adet >= 0),
    teslim_eden_personel_id INTEGER NOT NULL REFERENCES personel (id),
    teslim_alan_personel_id INTEGER NOT NULL REFERENCES personel (id),
    teslim_at               TEXT    NOT NULL,
    aciklama                TEXT    NOT NULL DEFAULT '',
    silindi_mi              INTEGER NOT NULL DEFAULT 0 CHECK (silindi_mi IN (0, 1)),
    CONSTRAINT evrak_teslim_oturum_tur UNIQUE (oturum_id, evrak_turu),
    CHECK (teslim_eden_personel_id <> teslim_alan_personel_id)
);
CREATE INDEX evrak_teslim_eden ON evrak_teslim (teslim_eden_personel_id);
CREATE INDEX evrak_teslim_alan ON evrak_teslim (teslim_alan_personel_id);

CREATE TABLE belge_surumu (
    id               INTEGER PRIMARY KEY,
    tur              TEXT    NOT NULL,
    kayit_anahtari   TEXT    NOT NULL,
    surum            INTEGER NOT NULL,
    sha256           TEXT    NOT NULL,
    kaynak_sha256    TEXT    NOT NULL,
    onceki_surum_id  INTEGER REFERENCES belge_surumu (id),
    onaylandi_mi     INTEGER NOT NULL DEFAULT 0 CHECK (onaylandi_mi IN (0, 1)),
    degisiklik_foyu  TEXT,
    olusturma_tarihi TEXT    NOT NULL,
    CONSTRAINT belge_surumu_surum UNIQUE (tur, kayit_anahtari, surum)
);
CREATE INDEX belge_surumu_onceki ON belge_surumu (onceki_surum_id);

CREATE TABLE evrak_kaydi (
    tur             TEXT    NOT NULL,
    kayit_anahtari  TEXT    NOT NULL,
    dosya_yolu      TEXT    NOT NULL,
    belge_surumu_id INTEGER NOT NULL REFERENCES belge_surumu (id),
    uretildi_at     TEXT    NOT NULL
);
CREATE INDEX evrak_kaydi_kayit ON evrak_kaydi (tur, kayit_anahtari);
CREATE INDEX evrak_kaydi_surum ON evrak_kaydi (belge_surumu_id);

CREATE VIEW v_evrak_teslim AS SELECT * FROM evrak_teslim WHERE silindi_mi = 0;
