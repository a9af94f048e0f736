#!/usr/bin/python3
"""Writes the sample report files beside this script with the programs schools use.

Not run by the tests: the files are kept in the repository. Run it again after changing a
sample; it needs python3-openpyxl, python3-xlwt and libreoffice-calc-nogui.

openpyxl writes text as inline strings, LibreOffice writes a shared-string table, cached
formula values and rich-text runs, xlwt writes every number as a floating-point value.
"""
import csv
import os
import shutil
import subprocess
import tempfile

import openpyxl
import xlwt

KLASOR = os.path.dirname(os.path.abspath(__file__))

# Responsibility report OOK12001R010: columns B, C, I and J are read (number, name, class, course).
BASLIK = ["Sıra", "Öğrenci No", "Adı Soyadı", "", "Cinsiyeti", "", "Alan", "", "Sınıfı", "Dersi"]
BASLIK_2 = BASLIK + ["Açıklama"]


def satir(sira, no, ad, sinif, ders):
    return [sira, no, ad, None, "K" if sira else None, None, None, None, sinif, ders]


SORUMLULUK = [
    ["Sorumluluk Sınavına Girecek Öğrenciler Listesi"],
    [],
    ["Kelvora Anadolu Lisesi - 10. Sınıf / A Şubesi"],
    BASLIK,
    satir(1, 1234, "Ayşe  Yılmaz", 9, "Matematik"),
    satir(None, None, None, 9, "Fizik"),
    satir(None, None, None, 9, "Kimya"),
    satir(2, 1240, "Mehmet Öz", 9, "Tarih"),
    ["KELVORA ANADOLU LİSESİ - 11. SINIF / ANADOLU TEKNİK A ŞUBESİ"],
    satir(None, None, None, 10, "Coğrafya"),  # no student yet in this section: skipped
    BASLIK_2,  # the header repeated on the next printed page
    satir(1, 2001, "Zeynep Kaya", 10, "Biyoloji"),
    satir(None, None, None, "Hazırlık", "İngilizce"),  # not a grade level: skipped
    satir(None, None, None, 10, "Felsefe"),
    ["Kelvora Anadolu Lisesi - 12. sinif / B şubesi"],
    satir(1, 3005, "Can Demir", 11, "Türk Dili ve\nEdebiyatı"),
]

# Staff report OOK01001R1: title rows, a column order of its own, two teachers of the same
# name told apart by their register numbers, a row without a name and the closing total line.
PERSONEL_BASLIK = ["S.No", "T.C. Kimlik No", "Adı Soyadı", "Kurum Sicil No", "Branşı", "Görevi", "Kadro Durumu"]
PERSONEL = [
    [1, "11111111110", "Ali Veli", 501, "Matematik", "Müdür", "Kadrolu"],
    [2, "22222222220", "Can Çetin", 502, "Fizik", "Öğretmen", "Kadrolu"],
    [3, "33333333330", "Can Çetin", 503, "Tarih", "Öğretmen", "Sözleşmeli Öğretmen"],
    [4, "44444444440", "Deniz Ak", 504, "Kimya", "Müdür Yardımcısı", "Görevlendirme"],
    [None, None, None, None, None, None, None],
    [5, "55555555550", "Elif Su", None, "Biyoloji", "Öğretmen", "Ücretli Öğretmen"],
]


def personel_satirlari(kisiler, ust_bosluk=2):
    ust = [["T.C. MİLLÎ EĞİTİM BAKANLIĞI"], ["Kelvora Anadolu Lisesi Personel Listesi"]]
    ust += [[] for _ in range(ust_bosluk)]
    return ust + [PERSONEL_BASLIK] + kisiler + [["", "", f"Toplam Personel Sayısı : {len(kisiler)}"]]


# The page foot of a real staff export: the export's date and time as spreadsheet serials, the
# report's code and the page number. Where it stands depends on the export's layout.
TARIH, SAAT = 46388, 0.5423611


def sayfa_alti(sutun, sayfa):
    bos = [None] * sutun
    return [bos + [TARIH, SAAT], bos + ["OOK01001R1"], bos + [f"Sayfa {sayfa} / 2"]]


def toplam(kisiler, sutun):
    return [[None] * sutun + [f"Toplam Personel Sayısı : {sum(1 for k in kisiler if k[2])}"]]


def personel_sayfa_alti_satirlari(sekil):
    """The staff of PERSONEL over two printed pages, each ending in its page foot, and the
    closing total line in between."""
    ilk, son = PERSONEL[:3], PERSONEL[3:]
    if sekil == "ilk_sutunlarda":
        govde = ilk + sayfa_alti(0, 1) + son + toplam(PERSONEL, 0) + sayfa_alti(0, 2)
    elif sekil == "ad_sutununda":
        govde = ilk + sayfa_alti(2, 1) + son + toplam(PERSONEL, 0) + sayfa_alti(2, 2)
    elif sekil == "her_sutunda":
        govde = (ilk + [[TARIH] * 5 + [SAAT] * 2] + son + toplam(PERSONEL, 0) +
                 [["OOK01001R1"] * 4 + ["Sayfa 2 / 2"] * 3])
    else:  # the total line under the names, then the principal's signature and the page foot
        imza = [[None, None, "Ali Veli", None, None, "Okul Müdürü"]]
        govde = PERSONEL + toplam(PERSONEL, 2) + imza + [[None, None, TARIH, SAAT, "OOK01001R1", "Sayfa 1 / 1"]]
    return personel_satirlari(govde)[:-1]


def personel_sayfa_alti_ornekleri():
    for sekil in ("ilk_sutunlarda", "ad_sutununda", "her_sutunda", "toplam_ad_sutununda"):
        for tur, yaz in (("xlsx", xlsx_yaz), ("xls", xls_yaz)):
            yaz(f"personel_sayfa_alti_{sekil}.{tur}", personel_sayfa_alti_satirlari(sekil))


# A whole school's staff for the plan's end-to-end test: four teachers for each of eight
# branches, a principal, a deputy and a counsellor.
OKUL_BRANSLARI = ["Matematik", "Fizik", "Kimya", "Biyoloji", "Tarih", "Coğrafya", "İngilizce",
                  "Türk Dili ve Edebiyatı"]


def okul_personeli():
    kisiler = []
    for d, brans in enumerate(OKUL_BRANSLARI, start=1):
        for ad in ("Ayşe", "Bülent", "Cemile", "Doğan"):
            kisiler.append([f"{ad} Öğretmen{d}", brans, "Öğretmen"])
    kisiler += [["Hülya Müdür", "Tarih", "Müdür"], ["İsmail Yardımcı", "Fizik", "Müdür Yardımcısı"],
                ["Gül Rehber", "Rehberlik", "Rehber Öğretmen"]]
    return [[i, f"1000000{i:04d}", ad, 500 + i, brans, gorev, "Kadrolu"]
            for i, (ad, brans, gorev) in enumerate(kisiler, start=1)]


def xlsx_yaz(ad, satirlar, sayfalar=None, etkin=0):
    kitap = openpyxl.Workbook()
    kitap.remove(kitap.active)
    for sayfa_adi, icerik in (sayfalar or [("Sayfa1", satirlar)]):
        sayfa = kitap.create_sheet(sayfa_adi)
        for s in icerik:
            sayfa.append(s)
    kitap.active = etkin
    kitap.save(os.path.join(KLASOR, ad))


def xls_yaz(ad, satirlar):
    kitap = xlwt.Workbook(encoding="utf-8")
    sayfa = kitap.add_sheet("Sayfa1")
    for i, s in enumerate(satirlar):
        for j, deger in enumerate(s):
            if deger is not None:
                sayfa.write(i, j, deger)
    kitap.save(os.path.join(KLASOR, ad))


def csv_yaz(ad, satirlar):
    # Excel's "CSV UTF-8": a byte-order mark and CRLF line ends; a line break inside a cell
    # is kept inside a quoted field.
    with open(os.path.join(KLASOR, ad), "w", encoding="utf-8-sig", newline="") as dosya:
        yazici = csv.writer(dosya, lineterminator="\r\n")
        for s in satirlar:
            yazici.writerow(["" if d is None else d for d in s])


def libreoffice(kaynak, tur, ad, *secenekler):
    with tempfile.TemporaryDirectory() as gecici:
        subprocess.run(["soffice", "--headless", f"-env:UserInstallation=file://{gecici}/profil", *secenekler,
                        "--convert-to", tur, "--outdir", gecici, kaynak], check=True, capture_output=True)
        cikti = os.path.join(gecici, os.path.splitext(os.path.basename(kaynak))[0] + "." + tur.split(":")[0])
        shutil.move(cikti, os.path.join(KLASOR, ad))


def libreoffice_ornekleri():
    with tempfile.TemporaryDirectory() as gecici:
        # A workbook with a formula (the class of the first course) that LibreOffice computes
        # and stores; openpyxl alone never stores a formula's value.
        kaynak = os.path.join(gecici, "sorumluluk_formullu.xlsx")
        satirlar = [list(s) for s in SORUMLULUK]
        satirlar[4][8] = "=4+5"
        kitap = openpyxl.Workbook()
        for s in satirlar:
            kitap.active.append(s)
        kitap.save(kaynak)
        libreoffice(kaynak, "xlsx", "sorumluluk_libreoffice_formul.xlsx")
        # The legacy format keeps a formula's result beside it, a text result in a record of
        # its own: here the class of the first course and its name come from formulas.
        satirlar[4][9] = '="Mate"&"matik"'
        kitap = openpyxl.Workbook()
        for s in satirlar:
            kitap.active.append(s)
        kaynak = os.path.join(gecici, "sorumluluk_formul.xlsx")
        kitap.save(kaynak)
        libreoffice(kaynak, "xls", "sorumluluk_libreoffice_formul.xls")
        # The legacy sample from LibreOffice without formulas: shared strings, packed whole numbers.
        duz = os.path.join(gecici, "sorumluluk_libreoffice.xlsx")
        shutil.copy(os.path.join(KLASOR, "sorumluluk_bolumlu.xlsx"), duz)
        libreoffice(duz, "xls", "sorumluluk_libreoffice.xls")

        # A flat OpenDocument sheet with a name set partly in bold: LibreOffice writes it
        # as rich-text runs of a shared string.
        fods = os.path.join(gecici, "zengin.fods")
        hucreler = "".join(f"<table:table-cell><text:p>{b}</text:p></table:table-cell>" for b in BASLIK)
        bos = "<table:table-cell/>" * 5
        with open(fods, "w", encoding="utf-8") as dosya:
            dosya.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:office-value="urn:x" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles><style:style style:name="T1" style:family="text">
<style:text-properties fo:font-weight="bold"/></style:style></office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="Sayfa1">
<table:table-row><table:table-cell><text:p>Kelvora Lisesi - 9. Sınıf / C Şubesi</text:p></table:table-cell></table:table-row>
<table:table-row>{hucreler}</table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="1"><text:p>1</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="77"><text:p>77</text:p></table:table-cell>
<table:table-cell><text:p><text:span text:style-name="T1">Selin</text:span> Ak</text:p></table:table-cell>{bos}
<table:table-cell office:value-type="float" office:value="9"><text:p>9</text:p></table:table-cell>
<table:table-cell><text:p>Müzik</text:p></table:table-cell></table:table-row>
</table:table></office:spreadsheet></office:body></office:document>
""")
        libreoffice(fods, "xlsx", "sorumluluk_zengin_metin.xlsx")


def uzun_metin(i):
    """Texts long enough to spread the shared-string table over several continuation records,
    Turkish (two bytes a character) and plain (one byte) in turn, so that texts are cut where a
    continuation begins."""
    return f"{i}: " + ("Ağaç şişe ığdır " if i % 2 else "abc def ") * (10 + i)


def uzun_metin_ornekleri():
    satirlar = [[i, uzun_metin(i)] for i in range(40)]
    xls_yaz("uzun_metinler_xlwt.xls", satirlar)
    with tempfile.TemporaryDirectory() as gecici:
        kaynak = os.path.join(gecici, "uzun_metinler_libreoffice.xlsx")
        kitap = openpyxl.Workbook()
        for s in satirlar:
            kitap.active.append(s)
        kitap.save(kaynak)
        libreoffice(kaynak, "xls", "uzun_metinler_libreoffice.xls")


def main():
    xlsx_yaz("sorumluluk_bolumlu.xlsx", SORUMLULUK)
    xls_yaz("sorumluluk_bolumlu.xls", SORUMLULUK)
    csv_yaz("sorumluluk_bom_crlf.csv", SORUMLULUK)
    # The report on the second sheet, which was the one selected when the file was saved.
    xlsx_yaz("sorumluluk_ikinci_sayfa_etkin.xlsx", None,
             sayfalar=[("Notlar", [["Bu sayfa rapor değil"], [1, 2, 3]]), ("Rapor", SORUMLULUK)], etkin=1)

    gecerli = personel_satirlari(PERSONEL)
    eksik = personel_satirlari([p for p in PERSONEL if p[2] != "Deniz Ak"])
    for tur, yaz in (("xlsx", xlsx_yaz), ("xls", xls_yaz)):
        yaz(f"personel_gecerli.{tur}", gecerli)
        yaz(f"personel_bir_eksik.{tur}", eksik)
    # Twenty rows above the header: the header is the 21st row, beyond where it is looked for.
    xlsx_yaz("personel_baslik_21_satirda.xlsx", personel_satirlari(PERSONEL, ust_bosluk=18))
    sicilsiz = [p[:3] + [None] + p[4:] for p in PERSONEL]
    xlsx_yaz("personel_ayni_ad_sicilsiz.xlsx", personel_satirlari(sicilsiz))
    xlsx_yaz("personel_okul.xlsx", personel_satirlari(okul_personeli()))
    personel_sayfa_alti_ornekleri()

    libreoffice_ornekleri()
    uzun_metin_ornekleri()


if __name__ == "__main__":
    main()
