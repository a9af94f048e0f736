-- Audit trail: a hash chain that is only ever appended to. The triggers make editing or
-- deleting a record fail inside the database as well, not only in the program.
CREATE TABLE denetim_izi (
    id          INTEGER PRIMARY KEY,
    tablo       TEXT    NOT NULL,
    kayit_id    INTEGER NOT NULL DEFAULT 0,
    islem       TEXT    NOT NULL,
    ayrinti     TEXT,
    onceki_hash TEXT    NOT NULL,
    hash        TEXT    NOT NULL,
    zaman       TEXT    NOT NULL
);

CREATE TRIGGER denetim_izi_guncellenemez BEFORE UPDATE ON denetim_izi
BEGIN
    SELECT RAISE(ABORT, 'denetim_izi kayıtları değiştirilemez');
END;

CREATE TRIGGER denetim_izi_silinemez BEFORE DELETE ON denetim_izi
BEGIN
    SELECT RAISE(ABORT, 'denetim_izi kayıtları silinemez');
END;
