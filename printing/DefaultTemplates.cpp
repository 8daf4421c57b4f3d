#include "printing/DefaultTemplates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pos {

namespace {

// The templates in the template language: "[...]" placeholders as wide as they print, the
// detail line marked with "{}", printer commands as "<ddd...>" tags (ESC @ resets the printer,
// ESC t 13 selects the Turkish code page 857, ESC ! sets the letter size, ESC d feeds lines,
// GS V 66 0 feeds and cuts).

// The bill of a table on a 42-column slip printer: header, lines, totals, VAT, how it was
// paid once it is closed (the line is left out before), paper cut.
const char* const kDefaultBill = R"tpl(<027064><027116013>
[:DEPADI                                 ]
              A D İ S Y O N
------------------------------------------
Masa   : [MASA      ]    Kişi : [>KISI]
Garson : [GADI                           ]
Tarih  : [TARIHI    ]    Saat : [BUSAAT]
Adisyon: [FISCOUNTER]
------------------------------------------
    Adet Ürün                        Tutar
-------- ----------------------- ---------
[|1ADET] [URUNADI              ] [$TUTAR ]{}
               Ara Toplam : [$STOPLAM    ]
                  İndirim : [$TOPIND     ]
                   Servis : [$SERVISTUTAR]
==========================================
              T O P L A M : [$TOPLAM     ]
------------------------------------------
KDV    : [KDVDOKUM                       ]
Yalnız : [%TOPLAM                        ]
[=ODEME                                  ]
Kasiyer: [KASADI                         ]
       Afiyet olsun, yine bekleriz.
<027100005><029086066000>
)tpl";

// The bill printed when the payment is taken, with unit prices and how it was paid (a room
// charge with the room and the guest, who signs it).
const char* const kDefaultPaymentBill = R"tpl(<027064><027116013>
[:DEPADI                                 ]
                H E S A P
------------------------------------------
Masa   : [MASA      ]    Kişi : [>KISI]
Garson : [GADI                           ]
Tarih  : [TARIHI    ]    Saat : [BUSAAT]
Adisyon: [FISCOUNTER]
------------------------------------------
    Adet Ürün            Fiyat     Tutar
-------- ------------- --------- --------
[|1ADET] [URUNADI    ] [|2FIYAT] [$TUTAR ]{}
               Ara Toplam : [$STOPLAM    ]
                  İndirim : [$TOPIND     ]
                   Servis : [$SERVISTUTAR]
==========================================
              T O P L A M : [$TOPLAM     ]
------------------------------------------
KDV    : [KDVDOKUM                       ]
Yalnız : [%TOPLAM                        ]
------------------------------------------
[=ODEME                                  ]
Kasiyer: [KASADI                         ]
       Afiyet olsun, yine bekleriz.
<027100005><029086066000>
)tpl";

// The order slip of a preparation place: the new lines of a table, each with its whole note
// on the lines below it, and how many pieces they are.
const char* const kDefaultOrderSlip = R"tpl(<027064><027116013>
<027033048>         S İ P A R İ Ş
<027033000>
Masa   : [MASANO    ]    Kişi : [>KISI]
Garson : [GADI                           ]
Saat   : [BUSAAT]   Adisyon : [FISCOUNTER]
------------------------------------------
    Adet Ürün / Not
-------- ---------------------------------
[|1ADET] [URUNADI                        ]é         [=ACIKLAMA                      ]{}

<027100005><029086066000>
)tpl";

// The "march" slip: the kitchen may start serving the table.
const char* const kDefaultMarchSlip = R"tpl(<027064><027116013>
<027033048>            M A R Ş
<027033000>
Masa   : [MASANO    ]    Kişi : [>KISI]
Garson : [GARSONKODU]    Saat : [BUSAAT]
Adisyon: [FISCOUNTER]
------------------------------------------
      Masanın servisine başlayınız.

<027100005><029086066000>
)tpl";

// Feed and cut, sent after a layout print on a slip printer.
const char* const kDefaultCut = R"tpl(<027100005><029086066000>
)tpl";

// The invoice on an 80-column page printer.
const char* const kDefaultInvoice = R"tpl(<027064>

                                                            Tarih : [TARIHI    ]
                                                          Adisyon : [FISCOUNTER]

Sayın   : [FUNVANI                                         ]
Adres   : [FADRESI1                                        ]
          [FADRESI2                                        ]
V.D.    : [FVD                     ]  V.No : [FVDNO             ]
Yetkili : [MUSTERIADI                                      ]

  Miktar Açıklama                                   Birim Fiyat        Tutar
-------- ------------------------------------------ ------------ -------------
[|1ADET] [URUNADI                                 ] [|2FIYAT   ] [$TUTAR     ]{}

                                                       Matrah : [$MATRAH       ]
                                            KDV % [>KDVORANI] : [$KDV          ]
                                                 Genel Toplam : [$TOPLAM       ]

Yalnız : [FYAZIYLA                                                             ]
)tpl";

struct DefaultTemplateEntry {
    const char* name;
    const char* text;
};

const DefaultTemplateEntry kDefaultTemplates[] = {
    {"ADISYON.RPF", kDefaultBill},      {"ADISYON2.RPF", kDefaultPaymentBill},
    {"SIPARIS.RPF", kDefaultOrderSlip}, {"SIPARISMARS.RPF", kDefaultMarchSlip},
    {"SayfaKes.RPF", kDefaultCut},      {"TPFatura.RPF", kDefaultInvoice},
};

} // namespace

QStringList DefaultTemplateNames() {
    QStringList names;
    for (const DefaultTemplateEntry& t : kDefaultTemplates)
        names << QString::fromLatin1(t.name);
    return names;
}

QString DefaultTemplateText(const QString& name) {
    for (const DefaultTemplateEntry& t : kDefaultTemplates) {
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(t.text);
    }
    return {};
}

bool InstallDefaultTemplate(const QString& tsrFolder, const QString& name) {
    const QString text = DefaultTemplateText(name);
    if (text.isEmpty())
        return true; // not one of ours
    const QString path = QDir(tsrFolder).filePath(name);
    if (QFileInfo::exists(path))
        return true; // an edited template is never replaced
    if (!QDir().mkpath(tsrFolder))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

bool InstallDefaultTemplates(const QString& tsrFolder) {
    bool all = true;
    for (const DefaultTemplateEntry& t : kDefaultTemplates)
        all = InstallDefaultTemplate(tsrFolder, QString::fromLatin1(t.name)) && all;
    return all;
}

} // namespace pos
