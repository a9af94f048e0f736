/*
 * Holds the program's Turkish help and licence texts as constant data, with no logic of its own.
 * Each section is a title followed by a list of paragraphs, and the order in the lists is the
 * reading order. Bullets are ordinary paragraphs that begin with "• ", not a separate kind of
 * entry. One section has a name of its own so that it can be used alone, and it is also copied
 * into the main help list. Many sentences state limits, step names and behaviour that are
 * implemented elsewhere, so a change there needs a matching change of the wording here.
 */
#include "arayuz/yardim_metni.h"

using namespace Qt::StringLiterals;

namespace arayuz::yardim_metni {

// Must stay above BOLUMLER, which copies it: objects with dynamic initialisation in one source
// file are constructed in order of definition, so moving it below would copy an object not yet
// constructed. A comma ends a paragraph, while neighbouring literals without one are joined, and
// the last piece's _s suffix covers the whole. A forgotten comma after a _s therefore still
// compiles and silently merges two paragraphs. The first two pieces of the fourth bullet join as
// "olmadan yalnız" only because the first ends in a space. The report codes here also appear in
// the first section of BOLUMLER.
const Bolum E_OKUL_INDIRME = {
    u"e-Okul raporunu doğru biçimde indirmek"_s,
    {
        u"Programın okuduğu iki rapor e-Okul'dan şu adımlarla alınmalıdır:"_s,
        u"• Raporu e-Okul'da HTML5 görüntüleyici ile açın."_s,
        u"• Görüntüleyicinin dışa aktarma menüsünden Excel biçimini seçin."_s,
        u"• Dışa aktarırken yalnız veri seçeneğini işaretleyin; böylece başlık süsleri ve biçimler olmadan "
        u"yalnız tablo alınır."_s,
        u"• İndirilen dosyayı açıp kaydetmeden doğrudan programa yükleyin; dosyayı bir hesap tablosu "
        u"programında açıp kaydetmek sütunları ve tarihleri değiştirebilir."_s,
        u"Program XLSX, XLS ve CSV dosyalarını okur. Personel için OOK01001R1, sorumluluk kayıtları için "
        u"OOK12001R010 raporu kullanılır."_s,
        u"Yanlış biçimde indirilmiş bir dosya reddedilir ve hata iletisinde bulunamayan sütun başlığının adı "
        u"yazılır. Bu durumda raporu yukarıdaki adımlarla yeniden indirin."_s,
    },
};

// The abbreviations come second because later sections cite OKY, ÖDY and Karar without explaining
// them. The named download section is the tenth entry, right before the step-by-step guide that
// depends on its result. That guide writes out the rail's numbers and titles by hand: 07 is the
// plan step, which is ADIM_PLAN with index 6, and Ctrl+0 stands for the tenth step. Reordering
// AdimSirasi or changing a shortcut does not alter this text. The same goes for the update
// section, whose environment variable and value 0 must match what kurum_denetimi_kapatmis_mi()
// tests.
const QList<Bolum> BOLUMLER = {
    {
        u"Bu program ne yapar, ne yapmaz"_s,
        {
            u"Kelvora, sorumluluk sınavlarının planlanmasını ve görevlendirmesini okul yönetimi adına "
            u"hazırlar. Program şunları yapar:"_s,
            u"• e-Okul'dan alınan iki raporu okur: OOK12001R010 sorumluluk listesi ve OOK01001R1 personel "
            u"listesi."_s,
            u"• Sınav takvimini kurar; oturumları tatil günlerinden kaçınarak günlere, saatlere ve salonlara "
            u"yerleştirir."_s,
            u"• Komisyon üyelerini ve gözcüleri öğretmenlerin müsait olduğu saatlere göre görevlendirir ve "
            u"görev yükünü yılın üç sınav dönemine dengeli dağıtır."_s,
            u"• Son sınıf öğrencilerinin tek ders sınavını planlar."_s,
            u"• Sınav programı, görevlendirme çizelgesi, görev sayacı, ilanlar ve tutanaklar gibi resmî "
            u"belgeleri üretir."_s,
            u"• Sınav sonrasında evrakın komisyondan geri alınmasını izler."_s,
            u"Şu işler e-Okul'da ve okulda kalır:"_s,
            u"• Sınav sonuçlarının ve puanların işlenmesi; sonuçlar e-Okul'a girilir."_s,
            u"• Sonuçlara yapılan itirazlar ve diploma tarihlerinin belirlenmesi."_s,
            u"• Disiplin işlemleri."_s,
            u"• Ek ders ücretinin hesaplanması; program yalnız ücret ödenmeyecek görevleri gösterir."_s,
            u"• Komisyon tutanaklarının ve yoklama listelerinin düzenlenmesi."_s,
            u"Program başka hiçbir sisteme bağlanmaz ve e-Okul ya da başka bir sistemin kullanıcı adını ve "
            u"şifresini istemez. İnternete çıkan tek isteği, yayımlanan son sürümün denetimidir."_s,
        },
    },
    {
        u"Kısaltmalar ve dayanaklar"_s,
        {
            u"• OKY: Millî Eğitim Bakanlığı Ortaöğretim Kurumları Yönetmeliği (Resmî Gazete 07.09.2013, sayı "
            u"28758). Sorumluluk sınavları md.58'de düzenlenir."_s,
            u"• ÖDY: ölçme ve değerlendirmeye ilişkin yönetmelik hükümleri. Bir günde yapılacak sınav sayısı "
            u"md.5/1-k'de, sınav süresi md.5/1-l'de yer alır."_s,
            u"• Karar: Millî Eğitim Bakanlığı Yönetici ve Öğretmenlerinin Ders ve Ek Ders Saatlerine İlişkin "
            u"Karar (Resmî Gazete 01.04.2006, sayı 26126). Sınav görevlerinin ücreti md.12'de düzenlenir."_s,
            u"• Toplu Sözleşme: 7. Dönem Toplu Sözleşme (Resmî Gazete 03.09.2023, sayı 32298) ve 8. Dönem "
            u"Toplu Sözleşme (Resmî Gazete 27.08.2025, sayı 32999); Eğitim, Öğretim ve Bilim Hizmet Kolu "
            u"hükümleri."_s,
            u"• Resmî Yazışma Yönetmeliği: Resmî Yazışmalarda Uygulanacak Usul ve Esaslar Hakkında Yönetmelik "
            u"(Resmî Gazete 10.06.2020, sayı 31151)."_s,
            u"Mevzuattan değil okulun kendi kararından gelen kurallar programda “okul kararı” ya da “okul "
            u"uygulaması” diye işaretlenir; okul bu kuralları kendi kurullarında değiştirebilir."_s,
        },
    },
    {
        u"Sorumluluk nasıl doğar"_s,
        {
            u"Bir dersten başarısız olan öğrenci OKY md.58/1 uyarınca o dersten sorumlu olarak üst sınıfa "
            u"geçebilir: bir öğretim yılında en çok 3, öğrenimi boyunca toplam en çok 6 dersten sorumlu "
            u"olunabilir."_s,
            u"Program bu sayıyı hesaplamaz ve öğrencinin sınıf geçme durumunu denetlemez. OOK12001R010 "
            u"raporundan alınan her kayıt başarısızlıktan doğan sorumluluk sayılır."_s,
            u"Sınırın üstünde sorumlu dersi görünen öğrenci içe aktarma hatası değildir: kayıtlar olduğu gibi "
            u"alınır ve planlanır; durum gerekiyorsa okulca e-Okul'da incelenir."_s,
        },
    },
    {
        u"Sınav ne zaman yapılır"_s,
        {
            u"Sorumluluk sınavları öğretim yılı başında (Eylül, P1), birinci dönem sonunda (Şubat, P2) ve "
            u"ikinci dönem sonunda (Haziran, P3) yapılır (OKY md.58/2-a). Program her dönemin 14 günlük sınav "
            u"penceresini Kurum Ayarları'nda girilen dönem tarihlerinden hesaplar."_s,
            u"Sınavlar önce hafta içi günlere yerleştirilir. Hafta sonu yalnız hafta içi günler yetmediğinde "
            u"ve gerekçesi yazılarak kullanılır (OKY md.58/2-ç)."_s,
            u"Öğretmenlerin görev alamayacağı gün ve saatler Öğretmen Listesi adımında, resmî tatiller ve "
            u"idari izin günleri Kurum Ayarları adımında girilir; program bu zamanlara sınav ya da görev "
            u"koymaz."_s,
            u"Yazılı sınav bir ders saatini aşmaz. Uygulamalı sınavın süresini zümre belirler; bir oturumdan "
            u"uzun süren uygulama sınavı sonraki oturum saatine taşar ve o saat başka sınava verilmez."_s,
            u"Bir öğrencinin bir günde girdiği sınav sayısının ikiyi geçmemesi esastır; zorunlu hâllerde bu "
            u"sayı en çok üçe çıkarılabilir (ÖDY md.5/1-k)."_s,
            u"Takvim kısa kaldığında program yalnız sığmayan öğrencilerin günlük sınırını yükseltir ve bunu "
            u"kural denetiminde uyarı olarak gösterir."_s,
        },
    },
    {
        u"Komisyon ve gözcü"_s,
        {
            u"Her sınav, en az biri dersin alanından iki öğretmenden oluşan bir komisyonla yapılır; her sınav "
            u"salonuna bir gözcü öğretmen görevlendirilir (OKY md.58/2-a, 2-b)."_s,
            u"Bir salonda en çok 30 öğrenci oturur; birden çok salon kullanan sınavda her ek salon için ayrıca "
            u"gözcü görevlendirilir. Aynı sınavda bir kişiye hem komisyon üyeliği hem gözcülük verilmez "
            u"(Karar md.12/2-b)."_s,
            u"Yöneticiler sınavda görevlendirilebilir, ancak bu görev için ücret ödenmez (Karar md.12/2-c); "
            u"program bu görevleri ücretsiz olarak işaretler."_s,
            u"Bir öğretim yılında bir kişiye 12'den fazla komisyon üyeliği ve 15'ten fazla gözcülük için "
            u"ücret ödenmez (Karar md.12/2-a). 01.01.2024 – 31.12.2027 arasındaki görevlerde bu sınırlar 7. ve "
            u"8. Dönem Toplu Sözleşme ile askıya alınmıştır; program görev sayacını yine de tutar."_s,
            u"Okul müdürünün ve rehber öğretmenin sınav görevi almaması ve gözcünün hangi branştan seçileceği "
            u"okul kararıdır."_s,
            u"Bir oturumun görevlisi Sınav Planı adımında değiştirilir. Kesinleşmiş planda değişiklik yalnız "
            u"müdür onay sayısı ve gerekçe girilerek yapılabilir."_s,
        },
    },
    {
        u"Birleştirme ve iki aşamalı dersler"_s,
        {
            u"Farklı sınıf seviyelerindeki aynı dersin öğrencileri, toplamları 30'u geçmiyorsa tek sınavda "
            u"birleştirilir ve tek komisyonla sınava alınır (OKY md.58/2-c)."_s,
            u"Türk dili ve edebiyatı ile yabancı dil derslerinin sınavı yazılı ve uygulamalı olmak üzere iki "
            u"aşamada yapılır (OKY md.58/2-e)."_s,
            u"İki aşamalı dersin yazılı ve uygulama sınavı aynı gün art arda iki oturuma ve aynı komisyonla "
            u"yerleştirilir. Takvimde yazılı sınavın kartı taşındığında uygulama sınavı da onunla birlikte "
            u"taşınır."_s,
            u"İki aşama görev sayacında iki ayrı komisyon üyeliği sayılır."_s,
            u"Bir dersin iki aşamalı olup olmadığına kullanıcı karar verir: Ders / Branş adımında dersin iki "
            u"aşamalı olduğunu işaretleyin."_s,
        },
    },
    {
        u"Beklemeli ve devamsız öğrencinin başvurusu"_s,
        {
            u"Beklemeli ve devamsız öğrenciler, sınav tarihinden en az 5 iş günü önce başvurdukları takdirde "
            u"sorumluluk sınavına alınır (OKY md.58/2-d). Başvurmayan öğrenci planlanmaz."_s,
            u"Sıra şöyledir: önce dönemin başvuru duyurusu kaydedilir, sonra başvurular işlenir, en son plan "
            u"üretilir."_s,
            u"Öğrenciler Başvuru adımında satırlardaki onay kutularıyla, toplu işaretleme düğmeleriyle ya da "
            u"okul numaralarının yapıştırıldığı numara listesiyle işaretlenir."_s,
            u"Beklemeli ve devamsız işaretleri öğretim yılına, başvurular ise sınav dönemine aittir; her dönemin "
            u"başvurusu ayrıca girilir."_s,
            u"Başvuru, öğrencinin dersinin sınav tarihinden en az 5 iş günü önce yapılmış olmalıdır. Bu süreden "
            u"sonra gelen başvuru ancak müdür onayıyla kabul edilir ve onay bilgisi kayda geçer."_s,
            u"Duyurunun sınavlardan yaklaşık 15 gün önce yapılması okul uygulamasıdır; mevzuattaki bağlayıcı "
            u"süre yalnız 5 iş günüdür."_s,
            u"Başvuru adımında iki belge üretilir: başvuru duyurusu ve başvurmadığı için plan dışında kalan "
            u"öğrencilerin tutanağı."_s,
        },
    },
    {
        u"Tek ders sınavı (OKY md.58/6)"_s,
        {
            u"Mezuniyetine yalnız bir dersi kalan son sınıf öğrencileri için olağan sınavları izleyen hafta ek "
            u"bir sınav yapılır (OKY md.58/6)."_s,
            u"Sınav Planı adımında tek ders sınavı seçeneğini seçin ve “Tek ders öğrencileri” penceresinde "
            u"sınava girecek öğrencinin dersini işaretleyin."_s,
            u"Tek ders sınavı, son olağan sınavın bulunduğu haftayı izleyen haftanın pazartesi ile pazar günleri "
            u"arasına planlanır ve olağan planla aynı kurallara bağlıdır."_s,
        },
    },
    {
        u"Program dışında kalan hükümler"_s,
        {
            u"Aşağıdaki hükümler sorumluluk sınavıyla ilgilidir, ancak program tarafından işlenmez:"_s,
            u"• Sınavda başarılı sayılmak için en az 50 puan alınması ve puanların e-Okul'a girilmesi."_s,
            u"• Sınav sonuçlarına yapılan itirazlar ve bunların incelenmesi."_s,
            u"• Diploma ve mezuniyet tarihlerinin belirlenmesi."_s,
            u"• Sınavların yazılı ya da uygulamalı biçiminin, sorularının ve cevap anahtarlarının "
            u"hazırlanması."_s,
            u"• Kaynaştırma eğitimi alan öğrencilerin sınav düzenlemeleri; bu öğrenciler için gereken "
            u"uyarlamalar okulda ayrıca yapılır."_s,
        },
    },
    E_OKUL_INDIRME,
    {
        u"Adım adım kullanım"_s,
        {
            u"İlk deneme için elinizde e-Okul raporu yoksa uydurma bir okulun raporlarını kullanabilirsiniz: "
            u"program bunları \"ornekler\" klasöründe getirir (Pardus'ta /usr/share/kelvora/ornekler, "
            u"Windows'ta programın kurulu olduğu klasördeki ornekler). Rapor seçme penceresi İndirilenler "
            u"klasörünüzde açılır; örnekler için penceredeki yan çubukta \"ornekler\" klasörüne tıklayın. "
            u"Soldaki adımlar bir sınav döneminin iş sırasını izler:"_s,
            u"• 01 Kurum Ayarları: okul bilgilerini, dönem tarihlerini ve tatil günlerini girin; yedeği de "
            u"buradan alın."_s,
            u"• 02 Öğretmen Listesi: e-Okul personel raporunu önizleyip onaylayın ve öğretmenlerin görev "
            u"alamayacağı saatleri girin."_s,
            u"• 03 Salonlar: sınav salonlarını ve her salonun öğrenci kapasitesini girin."_s,
            u"• 04 e-Okul Sorumluluk: sorumluluk raporunu önizleyip onaylayın."_s,
            u"• 05 Başvuru: beklemeli ve devamsız öğrencileri işaretleyin, başvuru duyurusunu ve başvuruları "
            u"kaydedin."_s,
            u"• 06 Ders / Branş: her dersin sınavını yapacak branşı eşleyin ve iki aşamalı dersleri "
            u"işaretleyin."_s,
            u"• 07 Sınav Planı: dönemi ve seçenekleri belirleyip planı üretin, takvimde düzenleyin, kaydedin ve "
            u"müdür onayıyla kesinleştirin."_s,
            u"• 08 Evrak ve Teslim: belgeleri seçtiğiniz klasöre üretin ve sınav sonrasında geri alınan evrakı "
            u"kaydedin."_s,
            u"• 09 Yardım ve 10 Hakkında: bu metni, sürüm bilgisini, güncelleme denetimini ve kullanım "
            u"koşullarını gösterir."_s,
            u"Kısayollar: Ctrl+1 … Ctrl+9 ve Ctrl+0 adımlar arasında geçer; Ctrl+F sayfanın arama kutusuna "
            u"gider; Sınav Planı sayfasında Ctrl+S kaydeder, Ctrl+Z geri alır, Ctrl+Y yineler; F1 bu yardımı "
            u"açar."_s,
        },
    },
    {
        u"Planlama motoru nasıl çalışır"_s,
        {
            u"Program oturumların gün, saat ve salonlara yerleştirilmesini ve görevlilerin atanmasını tek bir "
            u"problem olarak çözer; böylece görevli bulunamayacak bir yerleşim kurulmaz."_s,
            u"Planlamadan önce dönem, plan türü, hafta sonunun kullanılıp kullanılmayacağı, günlük sınav "
            u"sınırı, iki aşamalı sınavların nasıl sayılacağı, uygulama süresi ve oturum saatleri sorulur."_s,
            u"Gün sayısı kendiliğinden seçilir: sınavlar bir haftaya sığıyorsa bir hafta, sığmıyorsa iki hafta, "
            u"o da yetmezse gerektiği kadar gün kullanılır. Sığmayan öğrencilerin kişisel günlük sınırı en çok "
            u"üçe yükseltilir."_s,
            u"Arama en kısıtlı sınavdan başlar ve bir adım bütçesiyle sınırlıdır; bu yüzden aynı girdiler her "
            u"zaman aynı planı verir."_s,
            u"Plan kurulamazsa program bağlayıcı kısıtı teşhis eder ve neyin değişmesi gerektiğini (gün, salon, "
            u"öğretmen ya da oturum saati) söyler."_s,
            u"Üretilen plan da elle düzenlenen plan da aynı kural denetiminden geçer; engel içeren plan "
            u"kesinleştirilemez."_s,
        },
    },
    {
        u"Evrak biçimi"_s,
        {
            u"Belgeler Resmî Yazışma Yönetmeliği'ne uygun olarak A4 sayfaya, Times New Roman 12 punto yazıyla "
            u"(tablolarda 9 puntoya kadar küçülerek) ve 1,5 cm kenar boşluklarıyla hazırlanır."_s,
            u"Belgenin başında üç satırlık başlık bulunur: T.C., ilçe kaymakamlığı ya da merkez ilçede il "
            u"valiliği satırı ve okul müdürlüğü. Sonunda müdür onayını taşıyan imza bloğu yer alır."_s,
            u"Belgelerde renk kullanılmaz; sayı (kayıt numarası) ve elektronik imza program tarafından "
            u"eklenmez."_s,
        },
    },
    {
        u"Veri, gizlilik ve yedekleme"_s,
        {
            u"Bütün veriler yalnız bu bilgisayardaki veri klasöründe tutulur; program T.C. kimlik numarası "
            u"almaz ve saklamaz."_s,
            u"Değişikliklerin denetim kaydı kişi adı içermez. İlan edilen listelerde öğrencinin açık adı yer "
            u"almaz; yalnız okul numarası ya da maskeli ad kullanılır."_s,
            u"Açıklama alanlarına sağlık bilgisi gibi özel nitelikli kişisel veri yazmayın (6698 sayılı "
            u"KVKK)."_s,
            u"Kurum Ayarları adımından veritabanının tam yedeği alınabilir. Program, veritabanı yapısını yeni "
            u"sürüme yükseltmeden önce kendiliğinden yedek alır."_s,
        },
    },
    {
        u"Güncelleme"_s,
        {
            u"Program açılırken yayımlanan son sürümü denetler. Bu istek hiçbir veri göndermez; internet "
            u"yoksa sessiz kalır."_s,
            u"Yeni sürüm varsa sayfanın üstünde bir şerit çıkar; “Daha sonra” o sürüm için şeridi gizler, daha "
            u"yeni bir sürüm yayımlandığında şerit yeniden görünür."_s,
            u"Hakkında sayfasındaki “Şimdi denetle” düğmesiyle elle denetim yapılır; açılıştaki denetim aynı "
            u"sayfadaki kutuyla açılıp kapatılır."_s,
            u"Windows'ta kurulum dosyası yayımlanan SHA-256 özetiyle doğrulanarak indirilir ve eski sürümün "
            u"üzerine kurulur. Pardus'ta yeni .deb paketi indirme sayfasından alınıp kurulur. Verileriniz her "
            u"iki durumda da korunur."_s,
            u"Bir kurumun bütün bilgisayarlarında açılış denetimini kapatmak için KELVORA_GUNCELLEME_DENETIMI "
            u"ortam değişkenini 0 yapın."_s,
        },
    },
};

// Refers to no other object in this file, so its position is free, unlike that of the two above.
// The component list is written by hand; linking another library or dropping one needs an edit
// here. The last section tells users that the log file holds no personal data and may be attached
// to a problem report. That promise depends on every log call: hata_goster, for instance, keeps
// names in `kim`, which is shown on screen but not logged. The reference to law 6698 also occurs
// in the privacy section of BOLUMLER, so both need the same change.
const QList<Bolum> LISANS_BOLUMLERI = {
    {
        u"Geliştirici ve yayımcı"_s,
        {
            u"Kelvora, Kelvora geliştiricileri tarafından geliştirilir ve yayımlanır."_s,
            u"Program ortaöğretim kurumlarının sorumluluk sınavı işlerine yardımcı olmak için hazırlanmıştır; "
            u"Millî Eğitim Bakanlığının resmî bir yazılımı değildir."_s,
        },
    },
    {
        u"Lisans"_s,
        {
            u"Kelvora özgür bir yazılımdır: GNU Genel Kamu Lisansı'nın 3. ya da (isteğinize göre) daha sonraki "
            u"bir sürümünün koşulları altında dağıtabilir ve değiştirebilirsiniz (GPL-3.0-or-later)."_s,
            u"Program yararlı olması umuduyla, hiçbir garanti verilmeden dağıtılır; satılabilirlik ya da belli "
            u"bir amaca uygunluk garantisi de yoktur. Ayrıntılar için GNU Genel Kamu Lisansı'na bakın."_s,
        },
    },
    {
        u"Kullanılan bileşenler"_s,
        {
            u"• Qt 6: GNU Kısıtlı Genel Kamu Lisansı 3 (LGPL-3.0)."_s,
            u"• SQLite: kamu malı (public domain)."_s,
            u"• libzip: BSD 3 maddeli lisans."_s,
            u"• zlib: zlib lisansı."_s,
        },
    },
    {
        u"Veri sorumluluğu"_s,
        {
            u"Öğrenci, veli ve personel verileri bu bilgisayardan çıkmaz; bu verilerin işlenmesi 6698 sayılı "
            u"Kişisel Verilerin Korunması Kanunu'na tabidir ve sorumluluğu okul yönetimine aittir."_s,
            u"Veritabanı dosyasını e-posta ile göndermeyin, kişisel bulut depolarına ya da herkese açık "
            u"depolara koymayın."_s,
            u"Günlük dosyası (uygulama.log) kişisel veri içermez; içeriğine göz attıktan sonra bir sorun "
            u"bildirimine eklenebilir."_s,
        },
    },
};

} // namespace arayuz::yardim_metni
