/*
 * Tests OrderEntry, the logic behind the menu page, without its widgets. It covers reading the
 * pad, adding products and barcodes, increasing, decreasing and deleting lines, cancelling sent
 * lines, waste, price changes, the take-away and march key, happy hour and extra requests. The
 * fixture owns an OrderEntry bound to fdm, replaces its openExtraRequests with a counter, and
 * seeds products 1 at 10 and 2 at 5. lines() reads the working copy row by row, while SaveBill and
 * SQL checks show what reaches the database.
 */
#include "pos/OrderEntry.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "platform/HostInfo.h"
#include "pos/ExtraRequests.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include "tests/support/BillTest.h"

#include <QDialog>

namespace pos::test {
namespace {

// Worked readings: comma and full stop both mark decimals, and in "1.234,5" the full stop groups
// thousands, giving 1234.5. A lone "-" is −1, surrounding spaces are ignored, and empty, lettered,
// "inf" or exponent text falls back to 1.
TEST(OrderEntryPadTest, QuantitiesReadTheSameWithCommaOrFullStop) {
    const struct {
        const char* pad;
        double quantity;
    } cases[] = {{"0,50", 0.5}, {"0.50", 0.5}, {"1,5", 1.5}, {"", 1},   {"abc", 1},
                 {"-", -1},     {"2", 2},      {"-2", -2},   {"1K", 1}, {"1.234,5", 1234.5},
                 {" 3 ", 3},    {",25", 0.25}, {"inf", 1},   {"1e5", 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(OrderEntry::PadQuantity(c.pad), c.quantity) << c.pad;
}

class OrderEntryTest : public BillTest {
protected:
    void AfterStart() override {
        BillTest::AfterStart();
        // Made after the base start so that fdm exists, and destroyed in BeforeStop before the
        // base teardown.
        entry = std::make_unique<OrderEntry>(*fdm);
        // Counts calls instead of opening the extra-request window, so the cases can check when it
        // would open.
        entry->openExtraRequests = [this] { ++extrasOpened; };
        product(1, 10);
        product(2, 5);
    }
    void BeforeStop() override {
        entry.reset();
        BillTest::BeforeStop();
    }
    void product(int id, double price, int noteRequired = 0, const QString& barcode = {},
                 const QString& departments = {}) {
        // Every product is in GGRUP 'YY'; noteRequired goes to ACKZORUNLU and departments to
        // SDEPART.
        sql("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1,GGRUP,ACKZORUNLU,BARKOD,SDEPART) "
            "VALUES (?,?,?,'Mamul',?,'YY',?,?,?)",
            {id, QString::number(id), QString("Ürün %1").arg(id), price, noteRequired, barcode,
             departments});
    }
    void openTableBill() {
        ASSERT_TRUE(fdm->NewBill());
        ASSERT_TRUE(fdm->tAdisyon.post());
    }
    // The lines on screen as (product, quantity, person, note).
    struct Line {
        int product;
        double quantity;
        int person;
        QString note;
        double price;
    };
    // Reads by row index from tAdsSatir, so changes not yet saved are included.
    std::vector<Line> lines() {
        std::vector<Line> list;
        TDDSet& s = fdm->tAdsSatir;
        for (int row = 0; row < s.recordCount(); ++row)
            list.push_back({s.valueAt(row, s.fieldIndex("STOKID")).toInt(),
                            s.valueAt(row, s.fieldIndex("ADET")).toDouble(),
                            s.valueAt(row, s.fieldIndex("H")).toInt(),
                            s.valueAt(row, s.fieldIndex("ACIKLAMA")).toString(),
                            s.valueAt(row, s.fieldIndex("BIRIMFIYAT")).toDouble()});
        return list;
    }
    void expectQuantities(const std::vector<double>& expected) {
        const auto list = lines();
        ASSERT_EQ(list.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(list[i].quantity, expected[i], 1e-9) << "line " << i;
    }
    void denyRight(const QString& operation) {
        // Replaces any rule for the operation with a group 0 row holding YETKIVAR 0. The
        // cashier-password modal that then appears is answered with 0. Later steps grant the right
        // again by setting every YETKIVAR to 1.
        sql("DELETE FROM GARSONGRUPYETKI WHERE ISLEMADI=?", {operation});
        sql("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES (0,?,0)", {operation});
        Responder().expectModal("pos::TFKasiyerSifre", [](QObject*) { return 0; });
    }
    void markCurrent(const char* field) {
        // Sets a 0/1 mark such as SIP or YAZ on the current row and posts it, so the entry sees
        // the line as marked.
        ASSERT_TRUE(fdm->tAdsSatir.setValue(field, 1));
        ASSERT_TRUE(fdm->tAdsSatir.post());
    }
    double total() { return fdm->tAdisyon.value("TOPLAM").toDouble(); }

    std::unique_ptr<OrderEntry> entry;
    int extrasOpened = 0;
};

TEST_P(OrderEntryTest, PadKeysBuildTheQuantityAndTheSearchText) {
    entry->pressDigit("1");
    entry->pressFraction();
    entry->pressDigit("5");
    // Digit, fraction and digit give "1.5" with the default fraction text; with the setting ","
    // the same keys give "2,5", which still reads as 2.5.
    EXPECT_EQ(entry->padText(), "1.5");
    WriteParam("Gorunum", "Kusurat Tusu Degeri", ",");
    entry->clearPad();
    entry->pressDigit("2");
    entry->pressFraction();
    entry->pressDigit("5");
    EXPECT_EQ(entry->padText(), "2,5");
    EXPECT_DOUBLE_EQ(OrderEntry::PadQuantity(entry->padText()), 2.5);

    const struct {
        void (OrderEntry::*key)();
        const char* setting;
        const char* defaultText;
    } presets[] = {{&OrderEntry::pressOneAndHalf, "Birbucuk Tusu", "1,50"},
                   {&OrderEntry::pressHalf, "Yarım Tusu", "0,50"},
                   {&OrderEntry::pressQuarter, "Ceyrek Tusu", "0,25"}};
    // Each preset key replaces the pad's "7" with its default, and after its setting is written,
    // with the setting's "3".
    for (const auto& p : presets) {
        entry->pressDigit("7");
        (entry.get()->*p.key)();
        EXPECT_EQ(entry->padText(), p.defaultText) << p.setting;
        WriteParam("Adisyon", p.setting, "3");
        (entry.get()->*p.key)();
        EXPECT_EQ(entry->padText(), "3") << p.setting;
    }
    entry->clearPad();
    EXPECT_TRUE(entry->padText().isEmpty());

    // The minus key needs its right; refused, the pad stays.
    denyRight("EKSI URUN GIRISI");
    // Without the right the minus key returns false and the pad stays empty; once granted, it
    // writes "-".
    EXPECT_FALSE(entry->pressMinus());
    EXPECT_TRUE(entry->padText().isEmpty());
    sql("UPDATE GARSONGRUPYETKI SET YETKIVAR=1");
    EXPECT_TRUE(entry->pressMinus());
    EXPECT_EQ(entry->padText(), "-");

    // Letters: a pad of "1" is the default quantity, not a search.
    entry->setPadText("1");
    EXPECT_EQ(entry->addSearchLetter("K"), "K");
    EXPECT_EQ(entry->addSearchLetter("E"), "KE");
    EXPECT_DOUBLE_EQ(OrderEntry::PadQuantity(entry->padText()), 1);
}

TEST_P(OrderEntryTest, ClicksIncreaseOnlyAnEqualNewWholeLine) {
    openTableBill();
    // Worked: the first click adds a line of 1 and the next two increase it to 3, so the total is
    // 3×10 = 30.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(entry->AddProduct(1), i == 0 ? EntryResult::Added : EntryResult::Increased);
    expectQuantities({3});
    EXPECT_NEAR(total(), 30, 1e-9);

    // A fraction gets its own line and empties the pad; a whole pad stays after an increase.
    entry->setPadText("0,50");
    // A fractional pad always makes its own line and is then cleared. A whole pad of 2 joins the
    // line of 3, making 5, and stays in the pad.
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Added);
    EXPECT_TRUE(entry->padText().isEmpty());
    entry->setPadText("2");
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Increased);
    EXPECT_EQ(entry->padText(), "2");
    expectQuantities({5, 0.5});
    entry->clearPad();

    // On a product whose first line is a fraction, the next click is a new line of 1.
    entry->setPadText("0.50");
    // The first click with "0.50" adds a line of 0.5 and clears the pad. The second makes a new
    // line of 1, since the product's first line is a fraction. The third raises that line to 2.
    entry->AddProduct(2);
    entry->AddProduct(2);
    entry->AddProduct(2);
    expectQuantities({5, 0.5, 0.5, 2});

    // A line with a note is never increased.
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(3));
    ASSERT_TRUE(fdm->tAdsSatir.setValue("ACIKLAMA", "acılı"));
    ASSERT_TRUE(fdm->tAdsSatir.post());
    EXPECT_EQ(entry->AddProduct(2), EntryResult::Added);
    expectQuantities({5, 0.5, 0.5, 2, 1});

    // A sent line is never increased either.
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(0));
    markCurrent("SIP");
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Added);
    expectQuantities({5, 0.5, 0.5, 2, 1, 1});

    // Worked: 5×10 + 0.5×10 + 0.5×5 + 2×5 + 1×5 + 1×10 = 82.5 over six rows.
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR").value().toInt(), 6);
    EXPECT_NEAR(sql("SELECT SUM(ADET*BIRIMFIYAT) FROM ADSSATIR").value().toDouble(),
                5 * 10 + 0.5 * 10 + 0.5 * 5 + 2 * 5 + 5 + 10, 1e-9);
}

TEST_P(OrderEntryTest, PersonsCancellationsAndTheBillsState) {
    // Table service without a bill: the window shows its working page, nothing is written.
    EXPECT_EQ(entry->AddProduct(1), EntryResult::NeedWorkPage);
    EXPECT_FALSE(fdm->hasBill());

    openTableBill();
    entry->setPersonTabsShown(true);
    // Persons 1, 2, 1: the third click joins person 1's line, giving 2, while person 2 gets a line
    // of its own.
    for (int person : {1, 2, 1}) {
        entry->setPerson(person);
        entry->AddProduct(1);
    }
    auto list = lines();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].person, 1);
    EXPECT_NEAR(list[0].quantity, 2, 1e-9);
    EXPECT_EQ(list[1].person, 2);

    // "-" once the lines were sent: a line of -1 of its own, noted as a cancellation.
    for (int row : {0, 1}) {
        ASSERT_TRUE(fdm->tAdsSatir.setRecNo(row));
        markCurrent("SIP");
    }
    // With both lines sent, "-" makes a separate −1 line noted "I P T A L" and clears the pad.
    entry->setPadText("-");
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Added);
    list = lines();
    ASSERT_EQ(list.size(), 3);
    EXPECT_NEAR(list[2].quantity, -1, 1e-9);
    EXPECT_EQ(list[2].note, "I P T A L");
    EXPECT_TRUE(entry->padText().isEmpty());

    // Another department's bill takes no new line.
    LoginContext::current().DepartmentCode = "07";
    Responder().expectMessage(MessageKind::Big, "Yanlış Departman !!!");
    EXPECT_EQ(entry->AddProduct(2), EntryResult::Refused);
    EXPECT_EQ(lines().size(), 3);
    LoginContext::current().DepartmentCode = "05";

    // A bill closed meanwhile: told, and the view closes.
    ASSERT_TRUE(fdm->tAdisyon.setValue("MASANO", "Z12"));
    Responder().expectMessage(MessageKind::Big, "Kapanmış Çekte Değişiklik Yapılamaz.");
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Refused);
    EXPECT_FALSE(fdm->hasBill());
}

TEST_P(OrderEntryTest, ThePadKeepsQuantitiesWithinTheLimitsAndCancelsOnlyWhatWasSent) {
    openTableBill();
    const struct {
        const char* pad;
        const char* refusal;
    } refused[] = {{"0", "Adet Sıfır Olamaz."},
                   {"0,001", "Adet En Az 0,01 Olabilir."},
                   {"1,2345", "Adet En Fazla 3 Ondalık Hane Alabilir."},
                   {"999999999", "Adet En Fazla 999 Olabilir."}};
    // Worked limits: 0 is refused, 0.001 is below 0.01, 1,2345 has four decimals and 999999999
    // passes 999. Each refusal leaves no line.
    for (const auto& c : refused) {
        entry->setPadText(c.pad);
        Responder().expectMessage(MessageKind::Big, c.refusal);
        EXPECT_EQ(entry->AddProduct(1), EntryResult::Refused) << c.pad;
    }
    EXPECT_TRUE(lines().empty());
    entry->setPadText("2");
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Added);
    // Joining the equal line may not pass the limit either.
    entry->setPadText("998");
    Responder().expectMessage(MessageKind::Big, "Adet En Fazla 999 Olabilir.");
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Refused);
    expectQuantities({2});
    markCurrent("SIP");

    // A minus typed into the field, not by its key, still needs the key's right.
    entry->setPadText("-1");
    denyRight("EKSI URUN GIRISI");
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Refused);
    expectQuantities({2});
    sql("UPDATE GARSONGRUPYETKI SET YETKIVAR=1");

    // Two sent: five cannot be cancelled, two can, and then no more.
    entry->setPadText("-5");
    Responder().expectMessage(MessageKind::Big,
                              "İptal Adedi Siparişi Verilen Adetten Fazla Olamaz.\r"
                              "İptal Edilebilecek Adet: 2");
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Refused);
    EXPECT_TRUE(entry->pressMinus());
    entry->pressDigit("2");
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Added);
    EXPECT_TRUE(entry->pressMinus());
    Responder().expectMessage(MessageKind::Big, "İptal Edilecek Adet Yok");
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Refused);
    expectQuantities({2, -2});
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE ADET<0").value().toInt(), 1);

    // A typed price is never below 0.
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(1));
    // A typed −5 is refused and the price stays at 10.
    Responder().expectText("Fiyat", QString("-5"));
    Responder().expectMessage(MessageKind::Big, "Birim Fiyat Eksi Olamaz.");
    EXPECT_FALSE(entry->ChangePrice());
    EXPECT_NEAR(lines()[1].price, 10, 1e-9);
    // Fails with the joined list if Responder recorded anything unexpected.
    EXPECT_TRUE(Responder().unexpected().isEmpty())
        << Responder().unexpected().join(", ").toStdString();
}

TEST_P(OrderEntryTest, DecreaseAndDeleteKeepSentLines) {
    openTableBill();
    // Lines: product 1 ×1, product 2 ×0.5, then a new product 2 line of 1, because the first
    // product 2 line is a fraction.
    entry->AddProduct(1);
    entry->setPadText("0,5");
    entry->AddProduct(2);
    entry->AddProduct(2);
    // Line 0: 1 → 0, and on 0 nothing; line 1: half a portion → 0, never negative.
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(0));
    // Row 0 goes from 1 to 0, and a second decrease on 0 returns false. Row 1 goes from 0.5 to 0
    // and never below. The total becomes the 5 of row 2.
    EXPECT_TRUE(entry->Decrease());
    EXPECT_FALSE(entry->Decrease());
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(1));
    EXPECT_TRUE(entry->Decrease());
    expectQuantities({0, 0, 1});
    EXPECT_NEAR(total(), 5, 1e-9);
    EXPECT_TRUE(entry->Increase());
    expectQuantities({0, 1, 1});

    // Sent: decrease and delete refuse, increase asks for a new line at the old price.
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(2));
    markCurrent("SIP");
    Responder().expectMessage(MessageKind::Big, "Siparişi Verilmiş Silinemez, -  Giriniz ");
    EXPECT_FALSE(entry->Decrease());
    Responder().expectMessage(MessageKind::Big, "İade / İptal");
    EXPECT_FALSE(entry->Delete());
    // The price is raised to 7. Increase on the sent line asks whether to add a new line: a no
    // leaves three lines, and a yes adds 1 at the old line's 5.
    sql("UPDATE STOK SET SFIYAT1=7 WHERE STOKID=2");
    Responder().expectMessage(MessageKind::Big, "Ürün 2 Yeni Eklensin mi ?", false);
    EXPECT_FALSE(entry->Increase());
    expectQuantities({0, 1, 1});
    Responder().expectMessage(MessageKind::Big, "Değiştirilemez,\rÜrün 2", true);
    EXPECT_TRUE(entry->Increase());
    auto list = lines();
    ASSERT_EQ(list.size(), 4);
    EXPECT_NEAR(list[3].quantity, 1, 1e-9);
    EXPECT_NEAR(list[3].price, 5, 1e-9) << "the old line's price";

    // A new line is deleted outright.
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(0));
    // Row 0 is unsent with quantity 0 and is deleted outright. The saved bill has no product 1,
    // one sent line, and a total of 3×5 = 15.
    EXPECT_TRUE(entry->Delete());
    expectQuantities({1, 1, 1});
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE STOKID=1").value().toInt(), 0);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ADSSATIR WHERE SIP=1").value().toInt(), 1);
    EXPECT_NEAR(sql("SELECT TOPLAM FROM ADISYON").value().toDouble(), 15, 1e-9);
}

TEST_P(OrderEntryTest, CounterSaleOpensTheTerminalsBillAndWastesLines) {
    PosState::current().TableServiceMode = false;
    LoginContext::current().WaiterCode = "DOZAZ01";
    HostInfo info = HostInfo::current();
    info.userName = "KASA2PC";
    HostInfo::override(info);
    // Worked: "DOZAZ01" gives "DOZAZ" and user "KASA2PC" gives "KASA2", so the name is DOZAZKASA2.
    EXPECT_EQ(OrderEntry::CounterSaleBillName(), "DOZAZKASA2");
    // The lines keep at most five characters of the waiter's code.
    LoginContext::current().WaiterCode = "DOZAZ";
    EXPECT_EQ(OrderEntry::CounterSaleBillName(), "DOZAZKASA2");

    // A counter sale needs no open bill: the first product creates one named by
    // CounterSaleBillName. After the view is closed, a pad of 2 finds that bill and increases its
    // line to 1 + 2 = 3.
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Added);
    ASSERT_TRUE(fdm->hasBill());
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "DOZAZKASA2");
    ASSERT_TRUE(fdm->SaveBill());
    fdm->CloseBillView();
    // The next sale of the terminal finds its bill.
    entry->setPadText("2");
    EXPECT_EQ(entry->AddProduct(1), EntryResult::Increased);
    ASSERT_TRUE(fdm->SaveBill());
    const StatementResult bill =
        sql("SELECT MASANO,KISI,GARSONKODU,DEPKODU,(SELECT SUM(ADET) FROM ADSSATIR) FROM ADISYON");
    ASSERT_EQ(bill.rows.size(), 1);
    EXPECT_EQ(bill.value(0, 0).toString(), "DOZAZKASA2");
    EXPECT_EQ(bill.value(0, 1).toInt(), 1);
    EXPECT_EQ(bill.value(0, 2).toString(), "DOZAZ");
    EXPECT_EQ(bill.value(0, 3).toString(), "05");
    EXPECT_NEAR(bill.value(0, 4).toDouble(), 3, 1e-9);

    // Waste: asked, then the sale line charges nothing and a free waste line keeps the
    // quantity.
    ASSERT_TRUE(fdm->tAdsSatir.setRecNo(0));
    // Refusing the confirmation leaves the line. Accepting sets the sale line to 0 and adds a line
    // of 3 at price 0 with ZAYII 1, so the total is 0.
    Responder().expectMessage(MessageKind::Confirm, "Ürün Zayii Olacak. Emin misiniz?", false);
    EXPECT_FALSE(entry->Waste());
    Responder().expectMessage(MessageKind::Confirm, "Ürün Zayii Olacak. Emin misiniz?", true);
    EXPECT_TRUE(entry->Waste());
    ASSERT_TRUE(fdm->SaveBill());
    const StatementResult rows = sql("SELECT ADET,BIRIMFIYAT,ZAYII FROM ADSSATIR ORDER BY COUNTER");
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_NEAR(rows.value(0, 0).toDouble(), 0, 1e-9);
    EXPECT_NEAR(rows.value(1, 0).toDouble(), 3, 1e-9);
    EXPECT_NEAR(rows.value(1, 1).toDouble(), 0, 1e-9);
    EXPECT_EQ(rows.value(1, 2).toInt(), 1);
    EXPECT_NEAR(sql("SELECT TOPLAM FROM ADISYON").value().toDouble(), 0, 1e-9);
    // The next click sells again instead of growing the free waste line.
    EXPECT_EQ(entry->padText(), "2") << "an increase keeps the pad";
    entry->clearPad();
    entry->AddProduct(1);
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_NEAR(sql("SELECT SUM(ADET*BIRIMFIYAT) FROM ADSSATIR").value().toDouble(), 10, 1e-9);

    // Waste is a counter-sale key only.
    PosState::current().TableServiceMode = true;
    // With table service back on, waste is refused with a message.
    Responder().expectMessage(MessageKind::Big, "Peşin Satış");
    EXPECT_FALSE(entry->Waste());
}

TEST_P(OrderEntryTest, PriceTakeAwayHappyHourAndSentMark) {
    openTableBill();
    entry->AddProduct(1);
    // A typed price, with a comma.
    Responder().expectText("Fiyat", QString("12,5"));
    // "12,5" is read with its comma. The line and the bill total both become 12.5.
    EXPECT_TRUE(entry->ChangePrice());
    EXPECT_NEAR(lines()[0].price, 12.5, 1e-9);
    EXPECT_NEAR(total(), 12.5, 1e-9);
    // Above the limit: refused by the line rule, the price stays.
    Responder().expectText("Fiyat", QString("5000"));
    // 5000 passes the 1000 limit and "on iki" is no number. Both are refused and 12.5 stays.
    Responder().expectMessage(MessageKind::Big, "Birim Fiyat Maximum Tutarı Aştı : 1000");
    EXPECT_FALSE(entry->ChangePrice());
    Responder().expectText("Fiyat", QString("on iki"));
    Responder().expectMessage(MessageKind::Big, "on iki");
    EXPECT_FALSE(entry->ChangePrice());
    EXPECT_NEAR(lines()[0].price, 12.5, 1e-9);
    // Only "DEGISENFIYAT" products when the setting says so.
    WriteParam("Adisyon", "Urunlerde Sadece Ozelkod1 DEGISENFIYAT olanlar Degissin", "1");
    // Under this setting, prices change only for products whose OZELKOD1 is DEGISENFIYAT. Product
    // 1 is refused until it gets that code, and then 11 is taken.
    Responder().expectMessage(MessageKind::Big, "Ürünün Fiyatı Değiştirilemez!");
    EXPECT_FALSE(entry->ChangePrice());
    sql("UPDATE STOK SET OZELKOD1='DEGISENFIYAT' WHERE STOKID=1");
    Responder().expectText("Fiyat", QString("11"));
    EXPECT_TRUE(entry->ChangePrice());
    // A denied FIYAT DEGISTIR right refuses before any price is asked, and 11 stays.
    denyRight("FIYAT DEGISTIR");
    EXPECT_FALSE(entry->ChangePrice());
    EXPECT_NEAR(lines()[0].price, 11, 1e-9);

    // Take-away mark, or the march command when that is on.
    EXPECT_TRUE(entry->TakeAwayOrMarch());
    EXPECT_EQ(lines()[0].note, "+ PAKET");
    PosState::current().MarchCommandOn = true;
    Responder().expectMessage(MessageKind::Big, "Mars");
    EXPECT_FALSE(entry->TakeAwayOrMarch());
    int marches = 0;
    OrderEntry::MarchCommand() = [&] { ++marches; };
    EXPECT_TRUE(entry->TakeAwayOrMarch());
    OrderEntry::MarchCommand() = nullptr;
    EXPECT_EQ(marches, 1);
    EXPECT_EQ(lines()[0].note, "+ PAKET");

    // Happy hour only starts on an empty bill.
    Responder().expectMessage(MessageKind::Big, "Adisyon Boş İken Başlatabilirsiniz");
    // Happy hour is refused on a bill with lines. On a new empty bill it starts and sets
    // HappyHourForced, and once a line exists it is refused again.
    EXPECT_FALSE(entry->HappyHour());
    EXPECT_FALSE(PosState::current().HappyHourForced);
    fdm->CloseBillView();
    openTableBill();
    Responder().expectMessage(MessageKind::Big, "Happy Hour Uygulaması Başlatıldı");
    EXPECT_TRUE(entry->HappyHour());
    EXPECT_TRUE(PosState::current().HappyHourForced);
    entry->AddProduct(2);
    Responder().expectMessage(MessageKind::Big, "Bu Adisyon İçin Devrede");
    EXPECT_FALSE(entry->HappyHour());

    // "Siparişi Verildi": sent without printing; the line is then protected.
    EXPECT_TRUE(entry->MarkSent());
    EXPECT_EQ(fdm->tAdsSatir.value("SIP").toInt(), 1);
    EXPECT_EQ(entry->AddProduct(2), EntryResult::Added);
}

TEST_P(OrderEntryTest, ExtraRequestsChangeTheNoteAndThePrice) {
    // Product 3 costs 20 and needs a note. It has features at 2.5 and 0, and product 1 has one at
    // 4.
    product(3, 20, 1);
    sql("INSERT INTO OZELLIK (ADI,FIYATI,STOKID) VALUES ('Peynirli',2.5,3)");
    sql("INSERT INTO OZELLIK (ADI,FIYATI,STOKID) VALUES ('Soğansız',0,3)");
    sql("INSERT INTO OZELLIK (ADI,FIYATI,STOKID) VALUES ('Duble',4,1)");
    openTableBill();
    // A compulsory note opens the window at once; features alone only with the setting.
    entry->AddProduct(1);
    EXPECT_EQ(extrasOpened, 0);
    WriteParam("Adisyon", "Urunun Ek Ozelliklerini Goster", "1");
    entry->AddProduct(1);
    EXPECT_EQ(extrasOpened, 1);
    entry->AddProduct(2);
    EXPECT_EQ(extrasOpened, 1);
    entry->AddProduct(3);
    EXPECT_EQ(extrasOpened, 2);

    // Built on the current line, which is product 3's. Closing it is refused while the note is
    // empty.
    ExtraRequests extras(*fdm);
    EXPECT_EQ(extras.productId(), 3);
    EXPECT_TRUE(extras.noteRequired());
    Responder().expectMessage(MessageKind::Big, "Açıklama Girilmesi Zorunludur");
    EXPECT_FALSE(extras.close());
    const auto features = extras.features();
    ASSERT_EQ(features.size(), 2);
    EXPECT_TRUE(extras.addFeature(features[0]));
    EXPECT_TRUE(extras.removeFeature(features[1]));
    EXPECT_EQ(extras.note(), " +Peynirli -Soğansız");
    EXPECT_NEAR(lines().back().price, 22.5, 1e-9);
    EXPECT_TRUE(extras.close());
    EXPECT_NEAR(total(), 2 * 10 + 5 + 22.5, 1e-9);

    // Reset asks; the price stays. The manual page types, deletes and clears.
    Responder().expectMessage(MessageKind::Confirm, "Tüm Özellikler Sıfırlanacak ?", false);
    // Reset needs its confirmation. It empties the note and leaves the price at 22.5.
    EXPECT_FALSE(extras.reset());
    Responder().expectMessage(MessageKind::Confirm, "Tüm Özellikler Sıfırlanacak ?", true);
    EXPECT_TRUE(extras.reset());
    EXPECT_TRUE(extras.note().isEmpty());
    EXPECT_NEAR(lines().back().price, 22.5, 1e-9);
    EXPECT_TRUE(extras.beginManual());
    for (const char* key : {"A", "Z", " ", "T", "U", "Z"})
        extras.appendText(key);
    // "AZ TUZ" minus one letter by backspace gives "AZ TU".
    EXPECT_TRUE(extras.backspace());
    EXPECT_EQ(extras.note(), "AZ TU");
    EXPECT_TRUE(extras.close());
    // A note that would not fit the column is refused.
    Responder().expectMessage(MessageKind::Big, "100");
    // Adding 100 more characters is refused with a message naming 100.
    EXPECT_FALSE(extras.appendText(QString(100, 'x')));
    // defineFeature adds a third feature to product 3's list.
    EXPECT_TRUE(extras.defineFeature("Ekstra Sos"));
    EXPECT_EQ(extras.features().size(), 3);
    // Clearing the note leaves a required note empty, so close is refused. The posted and saved
    // line still stores an empty note.
    EXPECT_TRUE(extras.clearNote());
    Responder().expectMessage(MessageKind::Big, "Açıklama Girilmesi Zorunludur");
    EXPECT_FALSE(extras.close());
    ASSERT_TRUE(fdm->tAdsSatir.post());
    ASSERT_TRUE(fdm->SaveBill());
    EXPECT_EQ(sql("SELECT ACIKLAMA FROM ADSSATIR WHERE STOKID=3").value().toString(), "");

    // A printed line is not edited, and its window closes without the note it can no longer
    // take.
    markCurrent("YAZ");
    Responder().expectMessage(MessageKind::Big, "Yazılmış Adisyonda Satır Değiştirilemez.");
    EXPECT_FALSE(extras.appendText("X"));
    EXPECT_TRUE(extras.close());
}

TEST_P(OrderEntryTest, BarcodesFindOneProductOrAreDefined) {
    // Runs once with barcodes on the product card and once with the BARKOD table. Each pass clears
    // products, barcodes and bills, and rewrites both settings.
    for (const bool barcodeTable : {false, true}) {
        SCOPED_TRACE(barcodeTable ? "BARKOD table" : "product card");
        sql("DELETE FROM STOK");
        sql("DELETE FROM BARKOD");
        fdm->CloseBillView();
        sql("DELETE FROM ADSSATIR");
        sql("DELETE FROM ADISYON");
        WriteParam("Adisyon", "Urun Barkodu Icin BARKOD Tablosunu Kullan",
                   barcodeTable ? "1" : "0");
        WriteParam("Adisyon", "Barkod Tanimlama Aktif", "0");
        product(1, 10, 0, barcodeTable ? "" : "869001");
        product(2, 5, 0, barcodeTable ? "" : "869002");
        product(3, 7, 0, barcodeTable ? "" : "869002");
        if (barcodeTable) {
            sql("INSERT INTO BARKOD (STOKID,BARKOD) VALUES (1,'869001')");
            sql("INSERT INTO BARKOD (STOKID,BARKOD) VALUES (2,'869002')");
            sql("INSERT INTO BARKOD (STOKID,BARKOD) VALUES (3,'869002')");
        }
        // Blank input gives Empty, and a barcode with no bill open gives NoBill.
        EXPECT_EQ(entry->AddBarcode("  "), BarcodeResult::Empty);
        EXPECT_EQ(entry->AddBarcode("869001"), BarcodeResult::NoBill);
        openTableBill();
        entry->setPadText("2");
        // A pad of 2 makes a line of 2 and clears the pad; the line keeps the scanned code in
        // BARKOD.
        EXPECT_EQ(entry->AddBarcode("869001"), BarcodeResult::Added);
        EXPECT_TRUE(entry->padText().isEmpty());
        auto list = lines();
        ASSERT_EQ(list.size(), 1);
        EXPECT_NEAR(list[0].quantity, 2, 1e-9);
        EXPECT_EQ(fdm->tAdsSatir.value("BARKOD").toString(), "869001");
        Responder().expectMessage(MessageKind::Big, "birden fazla ürün");
        // 869002 belongs to products 2 and 3, so Several is returned and nothing is added.
        EXPECT_EQ(entry->AddBarcode("869002"), BarcodeResult::Several);
        Responder().expectMessage(MessageKind::Big, "Barkod Bu Departmanda Tanimli Değil...");
        EXPECT_EQ(entry->AddBarcode("555"), BarcodeResult::NotFound);
        // Definition for the current line's product, after a question.
        WriteParam("Adisyon", "Barkod Tanimlama Aktif", "1");
        // With definition on, the unknown 555 is offered to the current line's product, product 1.
        // After the yes it is Defined, and the next scan adds a line.
        Responder().expectMessage(MessageKind::Confirm, "Ürün 1 nın Barkodu <555> Olarak", true);
        EXPECT_EQ(entry->AddBarcode("555"), BarcodeResult::Defined);
        EXPECT_EQ(entry->AddBarcode("555"), BarcodeResult::Added);
        EXPECT_EQ(lines().size(), 2);
        // A code of another product is not given twice.
        Responder().expectMessage(MessageKind::Info,
                                  "Barkod Tanımlanamadı!\rBu barkod zaten Ürün 2");
        // 869002 already belongs to product 2, so it is not defined again, and an empty code is
        // refused.
        EXPECT_FALSE(entry->DefineBarcode("869002"));
        Responder().expectMessage(MessageKind::Big, "Önce Ürünün Barkodunu Yazınız");
        EXPECT_FALSE(entry->DefineBarcode(""));
        ASSERT_TRUE(fdm->SaveBill());
        EXPECT_EQ(sql(barcodeTable ? "SELECT STOKID FROM BARKOD WHERE BARKOD='555'"
                                   : "SELECT STOKID FROM STOK WHERE BARKOD='555'")
                      .value()
                      .toInt(),
                  1);
        // With the view closed there is no current line to define a barcode for.
        fdm->CloseBillView();
        Responder().expectMessage(MessageKind::Big, "Barkodun Tanımlanacağı Ürünü Seçiniz");
        EXPECT_FALSE(entry->DefineBarcode("556"));
    }

    // Sold-in departments: "05" is not part of "050"; counter sale starts its bill.
    WriteParam("Adisyon", "Urunler Satildigi Departmanlara Gore Gelsin", "1");
    sql("UPDATE STOK SET SDEPART='050,15' WHERE STOKID=1");
    PosState::current().TableServiceMode = false;
    WriteParam("Adisyon", "Barkod Tanimlama Aktif", "0");
    Responder().expectMessage(MessageKind::Big, "Barkod Bu Departmanda Tanimli Değil...");
    EXPECT_EQ(entry->AddBarcode("869001"), BarcodeResult::NotFound);
    sql("UPDATE STOK SET SDEPART='15, 05' WHERE STOKID=1");
    fdm->CloseBillView();
    EXPECT_EQ(entry->AddBarcode("869001"), BarcodeResult::Added);
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), OrderEntry::CounterSaleBillName());
}

POS_DB_TEST_SUITE(OrderEntryTest);

} // namespace
} // namespace pos::test
