#!/usr/bin/python3
"""Writes the sample reports of a fictitious school for a first try of the program.

The school comes from the measurements' school generator (bench/ornek_okul_yaz); this script
lays it out as e-Okul lays out its two reports and gives every person an invented surname, so
nobody real appears in the samples:
  OOK12001R010.xlsx, OOK12001R010.csv  students who carry failed courses
  OOK01001R1.xlsx                      the school's staff
Usage: ornekler/uret.py [path of ornek_okul_yaz]   (needs python3-openpyxl)
"""
import csv
import json
import os
import subprocess
import sys

import openpyxl

KLASOR = os.path.dirname(os.path.abspath(__file__))
OKUL = "Örnek Anadolu Lisesi"

UYDURMA_SOYADLAR = [
    "Denemeci", "Örnekoğlu", "Kurmacalı", "Taslakçı", "Provacı", "Hayalsever", "Uydurmaca",
    "Sınavcıoğlu", "Kalemtıraş", "Defterdaş", "Silgigil", "Cetvelli", "Pergelci", "Tebeşirli",
    "Karatahtacı", "Mürekkepçi", "Sıradaş", "Zilsesi", "Teneffüsoğlu", "Kantinci", "Karneci",
    "Ödevsever", "Notdefteri", "Sözlüoğlu", "Yazılıgil", "Boşluklu", "Örnekdere", "Denemetepe",
    "Kurgulu", "Masalcı",
]
KIZ_ADLARI = {"Ayşe", "Fatma", "Zeynep", "Elif", "Emine", "Hatice", "Merve", "Büşra", "İrem", "Şule",
              "Özge", "Gül", "Derya", "Ebru", "Sibel", "Nur", "Ceren", "Yağmur", "Ecrin", "Zehra"}

SORUMLULUK_BASLIK = ["Sıra", "Öğrenci No", "Adı Soyadı", "", "Cinsiyeti", "", "Alan", "", "Sınıfı", "Dersi"]
PERSONEL_BASLIK = ["S.No", "T.C. Kimlik No", "Adı Soyadı", "Kurum Sicil No", "Branşı", "Görevi", "Kadro Durumu"]


def uydurma_adlar(okul):
    """Real surnames of the generator -> invented ones, the same every run."""
    soyadlar = sorted({k["ad"].split()[-1] for k in okul["kayitlar"]} |
                      {p["ad"].split()[-1] for p in okul["personel"]})
    karsilik = {s: UYDURMA_SOYADLAR[i % len(UYDURMA_SOYADLAR)] for i, s in enumerate(soyadlar)}
    return lambda ad: " ".join(ad.split()[:-1] + [karsilik[ad.split()[-1]]])


def sube_basligi(sube):
    sinif, harf = sube.split("/")
    return f"{OKUL} - {sinif}. Sınıf / {harf} Şubesi"


def sorumluluk_satirlari(okul, ad_ver):
    satirlar = [["Sorumluluk Sınavına Girecek Öğrenciler Listesi"], []]
    subeler = {}
    for k in okul["kayitlar"]:
        subeler.setdefault(k["sube"], []).append(k)
    for sube in sorted(subeler, key=lambda s: (int(s.split("/")[0]), s.split("/")[1])):
        satirlar += [[sube_basligi(sube)], SORUMLULUK_BASLIK]
        sira, onceki = 0, None
        for k in subeler[sube]:
            if k["no"] != onceki:
                sira, onceki = sira + 1, k["no"]
                ad = ad_ver(k["ad"])
                cinsiyet = "K" if ad.split()[0] in KIZ_ADLARI else "E"
                satirlar.append([sira, int(k["no"]), ad, None, cinsiyet, None, None, None, k["duzey"], k["ders"]])
            else:
                satirlar.append([None] * 8 + [k["duzey"], k["ders"]])
    return satirlar


def personel_satirlari(okul, ad_ver):
    kisiler = []
    for i, p in enumerate(okul["personel"], start=1):
        ucretli = p["unvan"] == "Ücretli Öğretmen"
        gorev = "Öğretmen" if ucretli else p["unvan"]
        kadro = "Ücretli Öğretmen" if ucretli else "Kadrolu"
        kisiler.append([i, f"1000000{i:04d}", ad_ver(p["ad"]), 700 + i, p["brans"], gorev, kadro])
    ust = [["T.C. MİLLÎ EĞİTİM BAKANLIĞI"], [f"{OKUL} Personel Listesi"], [], []]
    return ust + [PERSONEL_BASLIK] + kisiler + [["", "", f"Toplam Personel Sayısı : {len(kisiler)}"]]


def xlsx_yaz(ad, satirlar):
    kitap = openpyxl.Workbook()
    sayfa = kitap.active
    sayfa.title = "Sayfa1"
    for s in satirlar:
        sayfa.append(s)
    kitap.save(os.path.join(KLASOR, ad))


def csv_yaz(ad, satirlar):
    # Excel's "CSV UTF-8": a byte-order mark and CRLF line ends.
    with open(os.path.join(KLASOR, ad), "w", encoding="utf-8-sig", newline="") as dosya:
        yazici = csv.writer(dosya, lineterminator="\r\n")
        for s in satirlar:
            yazici.writerow(["" if d is None else d for d in s])


def main():
    uretici = sys.argv[1] if len(sys.argv) > 1 else os.path.join(KLASOR, "..", "build", "rel", "bench", "ornek_okul_yaz")
    okul = json.loads(subprocess.run([uretici], check=True, capture_output=True).stdout)
    ad_ver = uydurma_adlar(okul)
    sorumluluk = sorumluluk_satirlari(okul, ad_ver)
    xlsx_yaz("OOK12001R010.xlsx", sorumluluk)
    csv_yaz("OOK12001R010.csv", sorumluluk)
    xlsx_yaz("OOK01001R1.xlsx", personel_satirlari(okul, ad_ver))
    ogrenciler = len({k["no"] for k in okul["kayitlar"]})
    print(f"{ogrenciler} öğrenci, {len(okul['kayitlar'])} kayıt, {len(okul['personel'])} personel")


if __name__ == "__main__":
    main()
