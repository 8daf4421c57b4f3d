/*
 * Tests the payer lookup: how a room, a card or a person number typed at the till resolves to a
 * hotel folio or an account, and which stays are refused and which settings let them through. It
 * also covers how FindPayer writes the payer onto the open bill and recomputes its totals and
 * prices, how those price changes are undone, how the guest limit check decides, and how the
 * search pages match text. HotelBillTest supplies the stay, account, bill and header helpers.
 * Several tests change settings midway, so their later checks depend on those writes.
 */
#include "settlement/PayerLookup.h"

#include "core/ParamStore.h"
#include "core/TFSDM.h"
#include "pos/bill/PosState.h"
#include "settlement/DiscountDefinitions.h"
#include "tests/settlement/SettlementTestSupport.h"

namespace pos::test {
namespace {

class PayerLookupTest : public HotelBillTest {
protected:
    // Some tests replace the hook returned by PayerDiscountDefinitions() with lambdas that capture
    // locals. Restoring ApplyDiscountDefinitions before the base teardown keeps later tests from
    // calling a lambda whose captures are gone.
    void BeforeStop() override {
        PayerDiscountDefinitions() = ApplyDiscountDefinitions;
        HotelBillTest::BeforeStop();
    }
};

TEST_P(PayerLookupTest, RoomsAndCardsFindTheirPayerAndNothingElse) {
    const int room101 = stay({"101", 2});
    const int room10 = stay({"10", 1});
    account(7, "K-7", "PERSONEL", "Ayşe Personel");
    account(8, "K-8", "UYE", "Mert Üye");
    account(9, "101-2", "PERSONEL", "Kart Çakışan"); // the guest card wins
    const struct {
        PayerQuery query;
        const char* kind; // empty: refused
        int folio;
        const char* person;
        int accountId;
        // The expected text is matched as a substring, so the quote-injection case checks only the
        // part after the echoed room.
        const char* error;
    } cases[] = {
        {{"101", "", ""}, "SATIS", room101, "1", 0, ""},
        {{"10", "", "1"}, "SATIS", room10, "1", 0, ""},
        {{"", "101-2", ""}, "SATIS", room101, "2", 0, ""},
        {{"10", "101-2", ""}, "SATIS", room101, "2", 0, ""}, // the card wins over the room
        {{"", "K-7", ""}, "PERSONEL", 0, "1", 7, ""},
        {{"", "K-8", ""}, "SATIS", 0, "1", 8, ""},
        {{"1", "", ""}, "", 0, "", 0, "1 nolu oda Konaklayanlar listesinde bulunamadı."},
        {{"10%", "", ""}, "", 0, "", 0, "10% nolu oda Konaklayanlar listesinde bulunamadı."},
        {{"' OR '1'='1", "", ""}, "", 0, "", 0, "nolu oda Konaklayanlar listesinde bulunamadı."},
        {{"", "K-%", ""}, "", 0, "", 0, "Personel bulunamadı."},
        {{"", "", ""}, "", 0, "", 0, "Lütfen Oda veya Kart Numarasını Giriniz."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(("room '" + c.query.room + "' card '" + c.query.card + "'").toStdString());
        const PayerResult r = LookUpPayer(c.query);
        // A case should succeed exactly when it names a bill kind.
        EXPECT_EQ(r.ok, QString(c.kind) != "") << r.error.toStdString();
        if (!r.ok) {
            EXPECT_TRUE(r.error.contains(c.error)) << r.error.toStdString();
            // In these cases notFound is set for each refusal except the empty query, which asks
            // for input instead.
            EXPECT_EQ(r.notFound, QString(c.error) != "Lütfen Oda veya Kart Numarasını Giriniz.");
            continue;
        }
        EXPECT_EQ(r.payer.billKind, c.kind);
        EXPECT_EQ(r.payer.folio, c.folio);
        EXPECT_EQ(r.payer.person, c.person);
        EXPECT_EQ(r.payer.accountId, c.accountId);
    }
    const PayerResult guest = LookUpPayer({"101", "", ""});
    EXPECT_EQ(guest.payer.room, "101");
    EXPECT_EQ(guest.payer.roomName, "ŞAHİN ELİF 101");
    EXPECT_EQ(guest.payer.holderName, "Elif Şahin 101");
    EXPECT_EQ(guest.payer.agency, "TUI");
    EXPECT_EQ(guest.payer.ccType, "GOLD");
    EXPECT_EQ(guest.payer.checkOutTime, "11:30");
    EXPECT_EQ(guest.payer.repeatCount, 3);
    EXPECT_DOUBLE_EQ(guest.payer.limit, 500);
    EXPECT_DOUBLE_EQ(guest.payer.hardLimit, 600);
    const PayerResult staff = LookUpPayer({"", "K-7", ""});
    EXPECT_EQ(staff.payer.customerName, "Ayşe Personel");
    EXPECT_DOUBLE_EQ(staff.payer.hardLimit, 1100);
}

TEST_P(PayerLookupTest, OneOfSeveralAccountsWithTheCardIsChosenOnlyByTheCallersChooser) {
    account(7, "K-1", "PERSONEL", "Ayşe Personel");
    account(8, "K-1", "IKRAM", "İkram Hesabı");
    // Two accounts share card K-1. Without a chooser the lookup refuses rather than pick one.
    const PayerResult unchosen = LookUpPayer({"", "K-1", ""});
    EXPECT_FALSE(unchosen.ok);
    EXPECT_EQ(unchosen.error, "Hesap Seçilmedi.");
    QList<int> offered;
    // The chooser receives the accounts, here 7 then 8, and returns an index; returning 1 selects
    // account 8.
    const PayerResult chosen =
        LookUpPayer({"", "K-1", ""}, [&offered](const std::vector<PayerAccount>& accounts) {
            for (const PayerAccount& a : accounts)
                offered << a.id;
            return 1;
        });
    ASSERT_TRUE(chosen.ok) << chosen.error.toStdString();
    EXPECT_EQ(chosen.payer.accountId, 8);
    EXPECT_EQ(offered, QList<int>({7, 8}));
}

TEST_P(PayerLookupTest, RefusedStaysAndTheirSwitches) {
    stay({"201", 1, 500, "BB", "FCOMP"});
    stay({"202", 1, 500, "BB", "H/USE"});
    stay({"203", 1, 500, "BB", "STD", "LOCKED"});
    stay({"T9999"});
    stay({"204", 1, 500, "BB", "STD", "", "R"}); // reserved, not arrived
    const struct {
        const char* room;
        const char* error;
        const char* switchSection;
        const char* switchKey;
        const char* allowing;
    } cases[] = {
        {"201", "Çalışma Parametrelerinize Göre FCOMP Odaya Adisyon Kesemezsiniz", "Adisyon",
         "FCOMP Odaya Adisyon Kesilebilir", "1"},
        {"202", "Çalışma Parametrelerinize Göre HUSE Odaya Adisyon Kesemezsiniz", "Adisyon",
         "HUSE Odaya Adisyon Kesilebilir", "1"},
        {"203", "Kilitlenmiş Folyoya İşlem Girilemez", "", "", ""},
        {"204", "Oda Bulunamadı.", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        PayerResult r = LookUpPayer({c.room, "", ""});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.notFound, QString(c.room) == "204") << "a refusal is no missing room";
        // Refusals that have no switch are checked only for their message.
        if (QString(c.switchKey).isEmpty())
            continue;
        // Writing "1" to the switch must let the same room through.
        WriteParam(c.switchSection, c.switchKey, c.allowing);
        EXPECT_TRUE(LookUpPayer({c.room, "", ""}).ok);
    }
    // The close's in-house check: reserved without check-in and checked out are not.
    const auto knoOf = [&](const char* room) {
        return sql("SELECT KNO FROM RES WHERE ODANO=?", {room}).value().toInt();
    };
    // Room 201 becomes checked out (DURUM 'O').
    sql("UPDATE RES SET DURUM='O' WHERE ODANO='201'");
    QString error;
    // GuestInHouse turns down both a reservation that has not checked in and a checked-out stay,
    // with the same message.
    for (const char* room : {"204", "201"}) {
        EXPECT_FALSE(GuestInHouse(db(), knoOf(room), &error)) << room;
        EXPECT_EQ(error, "Seçilen Oda Bulunamadı veya CheckOut Olmuş.");
    }
    EXPECT_TRUE(GuestInHouse(db(), knoOf("202"), &error));
    // A QSAATI stamp together with today's arrival date makes the reserved 204 count as in house,
    // as in the guest lookup's R-state branch.
    sql("UPDATE RES SET QSAATI=? WHERE ODANO='204'",
        {SqlDialect::bindDateTime(QDateTime(ProgramDate(), QTime(14, 0)))});
    sql("UPDATE RES SET CITARIHI=? WHERE ODANO='204'", {SqlDialect::bindDate(ProgramDate())});
    EXPECT_TRUE(GuestInHouse(db(), knoOf("204"), &error)) << "arriving today, checking in";

    // T9999 resolves as the cash folio, and it is allowed until the setting is written as "0".
    PayerResult cash = LookUpPayer({"T9999", "", ""});
    EXPECT_TRUE(cash.ok);
    EXPECT_TRUE(cash.payer.cashFolio);
    WriteParam("Folyo", "Pesin Folyoya Adisyon Kesilebilir", "0");
    cash = LookUpPayer({"T9999", "", ""});
    EXPECT_FALSE(cash.ok);
    EXPECT_EQ(cash.error, "Peşin Hesaba Adisyon Kesilemez");
}

TEST_P(PayerLookupTest, ABalanceThatCannotBeReadIsNeverShownAsZero) {
    account(70, "P-70", "PERSONEL", "Kemal Aydın", 1000);
    // With no transactions, the balance reads as 0 rather than as missing.
    EXPECT_NEAR(AccountBalance(70).value_or(-1), 0, 0.001);
    sql("DROP VIEW CARIISLEM");
    // Dropping the CARIISLEM view makes the balance unreadable, so the optional stays empty.
    EXPECT_FALSE(AccountBalance(70).has_value());
    EXPECT_EQ(BalanceText(AccountBalance(70)), "okunamadı");
    const PayerResult found = LookUpPayer({"", "P-70", "1"});
    ASSERT_TRUE(found.ok) << found.error.toStdString();
    EXPECT_FALSE(found.payer.remainingCredit.has_value());
    // The detail lines show "okunamadı" for the remaining credit rather than a zero.
    EXPECT_TRUE(PayerDetailLines(found.payer).contains("Kalan Kredi : okunamadı"))
        << PayerDetailLines(found.payer).join(" | ").toStdString();
}

TEST_P(PayerLookupTest, PersonsStayWithinTheRoom) {
    stay({"301", 2});
    stay({"302", 9});
    // Person 3 in a two-person room falls back to person 1.
    EXPECT_EQ(LookUpPayer({"301", "", "3"}).payer.person, "1") << "no third person";
    EXPECT_EQ(LookUpPayer({"301", "", "2"}).payer.person, "2");
    EXPECT_EQ(LookUpPayer({"301", "", "A"}).payer.person, "A") << "the whole room";
    const struct {
        const char* room;
        const char* current;
        int step;
        const char* expected;
    } steps[] = {{"301", "1", +1, "2"}, {"301", "2", +1, "2"}, {"301", "1", -1, "1"},
                 {"301", "0", -1, "1"}, {"302", "9", +1, "9"}, {"302", "10", 0, "9"},
                 {"301", "A", +1, "1"}};
    // StepPerson keeps the result within 1 to the room's person count. Going up from 2 stays at 2,
    // going down from 0 gives 1, 10 with step 0 gives 9 in a nine-person room, and A (the whole
    // room) stepped up gives 1.
    for (const auto& s : steps)
        EXPECT_EQ(StepPerson(s.room, s.current, s.step), s.expected)
            << s.room << " " << s.current << " " << s.step;
}

TEST_P(PayerLookupTest, FindPayerFillsTheBillAndPutsTheTotalOnTheFolioOrOnCash) {
    const int folio = stay({"101", 2});
    stay({"T9999"});
    account(7, "K-7", "PERSONEL", "Ayşe Personel", 1000, 10);
    // Two of product 1 and one of product 2, which are 10.00 and 5.00 each: a total of 25.
    bill({{1, 2}, {2, 1}});
    // Earlier folio charges: 120 on person 1 and 30 on the whole room ('A').
    sql("INSERT INTO FOLYOISL (FOLYONO,BORC,KISINO) VALUES (?,120,'1'),(?,30,'A')", {folio, folio});

    // The lookup asks for person 2 of room 101.
    PayerResult r = FindPayer(*fdm, {"101", "", "2"});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(header("TUR").toString(), "SATIS");
    EXPECT_EQ(header("MKNO").toInt(), folio);
    EXPECT_EQ(header("FKISINO").toString(), "2");
    EXPECT_EQ(header("MUSTERIID").toInt(), 0);
    // MUSTERIKODU carries the folio number as text, while MUSTERIID stays 0 for a guest.
    EXPECT_EQ(header("MUSTERIKODU").toString(), QString::number(folio));
    EXPECT_EQ(header("MUSTERIADI").toString(), "Elif Şahin 101");
    EXPECT_EQ(header("MODANO").toString(), "101");
    EXPECT_EQ(header("MODAADI").toString(), "ŞAHİN ELİF 101");
    // The 380 expected here is the 500 limit less the 120 charged to person 1.
    EXPECT_NEAR(header("KALANKREDI").toDouble(), 500 - 120, 0.001)
        << "the whole room's rows left out";
    // A room charge leaves the whole 25 open on account (OACIK) and nothing in cash.
    EXPECT_NEAR(header("TOPLAM").toDouble(), 25, 0.001);
    EXPECT_NEAR(header("OACIK").toDouble(), 25, 0.001);
    EXPECT_NEAR(header("ONAKIT").toDouble(), 0, 0.001);

    r = FindPayer(*fdm, {"T9999", "", ""});
    ASSERT_TRUE(r.ok);
    // For the cash folio, the 25 moves to ONAKIT.
    EXPECT_NEAR(header("ONAKIT").toDouble(), 25, 0.001);
    EXPECT_NEAR(header("OACIK").toDouble(), 0, 0.001);

    r = FindPayer(*fdm, {"", "K-7", ""});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(header("TUR").toString(), "PERSONEL");
    EXPECT_EQ(header("MKNO").toInt(), 0);
    EXPECT_EQ(header("MUSTERIID").toInt(), 7);
    EXPECT_EQ(header("MODANO").toString(), "");
    EXPECT_NEAR(header("INDORAN").toDouble(), 10, 0.001);
    // The account's 10% discount gives 25 × 0.9 = 22.5.
    EXPECT_NEAR(header("TOPLAM").toDouble(), 22.5, 0.001);

    // A failed lookup leaves no payer behind.
    r = FindPayer(*fdm, {"999", "", ""});
    EXPECT_FALSE(r.ok);
    // The payer fields are cleared, so the bill does not keep the account found just before.
    EXPECT_EQ(header("MUSTERIID").toInt(), 0);
    EXPECT_EQ(header("MKNO").toInt(), 0);
    EXPECT_EQ(header("TUR").toString(), "");
}

TEST_P(PayerLookupTest, TheDiscountDefinitionsGetThePayerThroughOneEntryPoint) {
    const int folio = stay({"101", 2});
    account(7, "K-7", "ODENMEZ", "Ayşe Personel");
    bill({{1, 1}});
    std::vector<PayerDiscountContext> seen;
    // The replacement hook records each context and checks that it was handed the same bill object
    // as FindPayer.
    PayerDiscountDefinitions() = [&](TFDM& onBill, const PayerDiscountContext& context, QString*) {
        EXPECT_EQ(&onBill, fdm.get());
        seen.push_back(context);
        return true;
    };
    ASSERT_TRUE(FindPayer(*fdm, {"101", "", ""}).ok);
    ASSERT_TRUE(FindPayer(*fdm, {"", "K-7", ""}).ok);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].folio, folio);
    EXPECT_EQ(seen[0].agency, "TUI");
    EXPECT_EQ(seen[0].guestGroup, "GOLD");
    EXPECT_EQ(seen[0].source, "ZZZZZZZZZZ");
    EXPECT_EQ(seen[0].visits, 3);
    EXPECT_EQ(seen[0].department, "05");
    EXPECT_EQ(seen[1].reservationGroup, "PERSONEL") << "ODENMEZ counts as staff";

    // A hook that fails makes FindPayer fail, carrying the hook's error text.
    PayerDiscountDefinitions() = [](TFDM&, const PayerDiscountContext&, QString* error) {
        *error = "tanım okunamadı";
        return false;
    };
    const PayerResult refused = FindPayer(*fdm, {"101", "", ""});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "tanım okunamadı");

    // Writing "0" to this Adisyon setting keeps the hook from being asked, so the failing hook no
    // longer matters.
    WriteParam("Adisyon", "Bitemoo Bsotlmzzani Kullan", "0");
    EXPECT_TRUE(FindPayer(*fdm, {"101", "", ""}).ok) << "switched off: not asked";
}

TEST_P(PayerLookupTest, AllInclusiveGuestsGetTheMarkedProductsFreeInTheWindowOnly) {
    stay({"101", 1, 500, "AI"});
    stay({"102", 1, 500, "BB"});
    const struct {
        const char* room;
        QTime opened;
        double total; // 2 × 10.00 food + 1 × 5.00 AI drink
    } cases[] = {{"101", QTime(17, 59), 25},
                 {"101", QTime(18, 0), 20},
                 {"101", QTime(23, 59), 20},
                 {"102", QTime(19, 0), 25}};
    // Each case gets its own table number, so each one opens a separate bill.
    int table = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.room, c.opened.toString()).toStdString());
        fdm->CloseBillView();
        PosState::current().CurrentTable = QString::number(table++); // a table of its own
        // bill returns the FISCOUNTER id, which is used below to read the saved lines.
        const int id = bill({{1, 2}, {2, 1}}, c.opened);
        // The line view is put on row 0 before the lookup, and it must still be there afterwards.
        fdm->tAdsSatir.setRecNo(0);
        ASSERT_TRUE(FindPayer(*fdm, {c.room, "", ""}).ok);
        EXPECT_EQ(fdm->tAdsSatir.recNo(), 0) << "the line view keeps its row";
        // Room 101 is AI, and a bill opened from 18:00 to 23:59 gets the 5.00 drink free, for 20.
        // Opened at 17:59, or for the BB room 102, the bill pays 25.
        EXPECT_NEAR(header("TOPLAM").toDouble(), c.total, 0.001);
        ASSERT_TRUE(fdm->SaveBill());
        // The saved lines must add up to the header total, so the free drink is stored at price 0.
        EXPECT_NEAR(sql("SELECT SUM(ADET*BIRIMFIYAT) FROM ADSSATIR WHERE FISCOUNTER=?", {id})
                        .value()
                        .toDouble(),
                    c.total, 0.001);
    }
    // With the start set to 15:00, a bill at 15:00 falls inside the window for AI but not for BB.
    WriteParam("Adisyon", "AI Sifir Fiyat Bas. Zamani (15:00:00)", "15:00:00");
    EXPECT_TRUE(AllInclusiveZeroPrice("AI", QTime(15, 0)));
    EXPECT_FALSE(AllInclusiveZeroPrice("BB", QTime(15, 0)));
}

TEST_P(PayerLookupTest, APayersPricesAreGivenBackUnlessChangedSince) {
    stay({"101", 1, 500, "AI"});
    stay({"102", 1, 500, "BB"});
    account(7, "K-7", "PERSONEL", "Ayşe Personel", 1000, 10);
    // The drink is on two separate lines of product 2.
    const int id = bill({{1, 2}, {2, 1}, {2, 1}}, QTime(19, 0)); // 20.00 food, 2 × 5.00 drink
    PayerPriceEffects effects;
    // The effects record what the payer changed on the bill, here the free drink price.
    ASSERT_TRUE(FindPayer(*fdm, {"101", "", ""}, {}, &effects).ok);
    EXPECT_NEAR(header("TOPLAM").toDouble(), 20, 0.001);
    // Sent and merged meanwhile (the lines get new numbers): the drink still gets its price.
    ASSERT_TRUE(fdm->SaveBill());
    // After the lines are marked sent and merged, the bill has two lines with new numbers.
    sql("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=?", {id});
    ASSERT_TRUE(fdm->MergeEqualLines());
    ASSERT_EQ(fdm->tAdsSatir.recordCount(), 2);
    // Undoing still gives the drink its price back: 20 + 2 × 5.00 = 30, and the record is emptied.
    UndoPayerEffects(*fdm, &effects);
    EXPECT_NEAR(header("TOPLAM").toDouble(), 30, 0.001);
    EXPECT_TRUE(effects.empty());

    // The account's discount goes with the next payer, unless the cashier changed it since.
    ASSERT_TRUE(FindPayer(*fdm, {"", "K-7", ""}, {}, &effects).ok);
    EXPECT_NEAR(header("INDORAN").toDouble(), 10, 0.001);
    // Moving from the account to the BB room 102 takes the account's 10% away again.
    ASSERT_TRUE(FindPayer(*fdm, {"102", "", ""}, {}, &effects).ok);
    EXPECT_NEAR(header("INDORAN").toDouble(), 0, 0.001);
    ASSERT_TRUE(FindPayer(*fdm, {"", "K-7", ""}, {}, &effects).ok);
    // The cashier sets 15% by hand, and the next payer change keeps it: 30 × 0.85 = 25.5.
    fdm->tAdisyon.setValue("INDORAN", 15);
    ASSERT_TRUE(FindPayer(*fdm, {"102", "", ""}, {}, &effects).ok);
    EXPECT_NEAR(header("INDORAN").toDouble(), 15, 0.001);
    EXPECT_NEAR(header("TOPLAM").toDouble(), 30 * 0.85, 0.001);
}

TEST_P(PayerLookupTest, TheGuestLimitWarnsAboveTheLimitAndRefusesAboveTheExcess) {
    const int folio = stay({"101", 1, 100});
    stay({"T9999", 1, 0});
    using O = GuestLimitCheck::Outcome;
    // While the setting is off, the check reports NotChecked.
    EXPECT_EQ(CheckGuestLimit(db(), 1, folio, "1", "101", 500).outcome, O::NotChecked)
        << "switched off by default";
    WriteParam("Adisyon", "Misafir Limit Kontrolu Devrede", "1");
    const struct {
        double total;
        O outcome;
    } cases[] = {{100, O::Within}, {120, O::Warned}, {121, O::Refused}, {-5, O::NotChecked}};
    // With a limit of 100, a total of 100 is within, 120 warns (20 over) and 121 is refused, so
    // the ceiling here is 120. A negative total is not checked.
    for (const auto& c : cases) {
        const GuestLimitCheck check = CheckGuestLimit(db(), 1, folio, "1", "101", c.total);
        EXPECT_EQ(check.outcome, c.outcome) << c.total;
        if (c.outcome == O::Warned) {
            EXPECT_EQ(check.message, "20,00 Hesap Limiti Aşıldı ");
        } else if (c.outcome == O::Refused) {
            EXPECT_EQ(check.message, "Harcama Limitiniz Max Sınırını Aştı; İşlem Iptal Edildi...");
        }
    }
    // The cash folio T9999 with folio 0 is not checked, even for 1000.
    EXPECT_EQ(CheckGuestLimit(db(), 1, 0, "1", "T9999", 1000).outcome, O::NotChecked);
    // Earlier charges count, the bill's own earlier rows (replaced by a re-close) do not.
    sql("INSERT INTO FOLYOISL (FOLYONO,BORC,KISINO,ADISYON) VALUES (?,50,'1',77),(?,60,'1',5)",
        {folio, folio});
    // For bill 5, only the 50 from bill 77 counts: 50 + 70 = 120 warns and 50 + 71 = 121 is
    // refused, while the 60 already on bill 5 is ignored.
    EXPECT_EQ(CheckGuestLimit(db(), 5, folio, "1", "101", 70).outcome, O::Warned);
    EXPECT_EQ(CheckGuestLimit(db(), 5, folio, "1", "101", 71).outcome, O::Refused);

    // Person limits: the person's own limit and rows (person 2: limit 200, nothing charged).
    const int pair = stay({"102", 2, 1000});
    // 500 is charged to person 1 of the two-person stay in room 102.
    sql("INSERT INTO FOLYOISL (FOLYONO,BORC,KISINO,ADISYON) VALUES (?,500,'1',77)", {pair});
    WriteParam("Adisyon", "Hesap Limiti Oda Yerine Kisi Limitine Gore Olsun", "1");
    // Person 2 has its own limit of 200 and nothing charged, so 240 warns and 241 is refused: the
    // same margin as 100 giving 120.
    EXPECT_EQ(CheckGuestLimit(db(), 5, pair, "2", "102", 240).outcome, O::Warned);
    EXPECT_EQ(CheckGuestLimit(db(), 5, pair, "2", "102", 241).outcome, O::Refused);
    EXPECT_EQ(CheckGuestLimit(db(), 5, pair, "A", "102", 100).outcome, O::Within)
        << "the whole room: the first person's limit";
    // The remaining credit follows the person: 200 for person 2, and 100 − 500 = −400 for person
    // 1.
    EXPECT_NEAR(LookUpPayer({"102", "", "2"}).payer.remainingCredit.value_or(-1), 200, 0.001);
    EXPECT_NEAR(LookUpPayer({"102", "", "1"}).payer.remainingCredit.value_or(-1), 100 - 500, 0.001);
}

TEST_P(PayerLookupTest, SearchesBindTheTextAndEscapeItsWildcards) {
    stay({"101", 2});
    stay({"1_1", 1});
    account(7, "K-7", "PERSONEL", "Şule Işık");
    account(8, "K-8", "", "Şule Kartsız"); // no card kind: not offered
    // Collects names on the account page and room/person pairs on the other pages.
    const auto rooms = [](PayerSearchPage page, const QString& text) {
        QStringList found;
        for (const PayerCandidate& c : SearchPayers(page, text))
            found << (page == PayerSearchPage::Account ? c.name : c.room + "/" + c.person);
        return found;
    };
    // Typing 10 finds room 101, once for each of its two persons.
    EXPECT_EQ(rooms(PayerSearchPage::Room, "10"), QStringList({"101/1", "101/2"}));
    EXPECT_EQ(rooms(PayerSearchPage::Room, "1_"), QStringList({"1_1/1"})) << "_ is no wildcard";
    EXPECT_TRUE(rooms(PayerSearchPage::Room, "%").isEmpty()) << "% is no wildcard";
    // The quoted text is bound as data, so it matches no room.
    EXPECT_TRUE(rooms(PayerSearchPage::Room, "' OR 1=1 --").isEmpty());
    EXPECT_EQ(rooms(PayerSearchPage::Guest, "şahin elif 1_").size(), 1) << "Turkish fold";
    EXPECT_EQ(rooms(PayerSearchPage::Account, "şule"), QStringList({"Şule Işık"}));
    // Once guest names are read from the guest cards, the upper-case search still finds both
    // persons in 101.
    WriteParam("Folyo", "Misafir İsimlerini Misafir Kartlarindan Oku", "1");
    EXPECT_EQ(rooms(PayerSearchPage::Guest, "ŞAHİN 101"), QStringList({"101/1", "101/2"}));
}

TEST_P(PayerLookupTest, AnyPersonStayingIsFoundByFirstOrLastNameWithTurkishLettersFolded) {
    // A stay (RES, and CIN while in house) with its persons' guest records.
    const auto stayOf = [this](const QString& room, const QString& roomName, const QString& state,
                               const QList<QPair<QString, QString>>& persons) {
        const QDate day = ProgramDate();
        // The dates place the stay around ProgramDate: arrival the day before and departure two
        // days after.
        const int kno = sql("INSERT INTO RES (DURUM,ODANO,MADI1,ACENTAID,CITARIHI,COUTTARIHI) "
                            "VALUES (?,?,?,?,?,?) RETURNING KNO",
                            {state, room, roomName, agency_, SqlDialect::bindDate(day.addDays(-1)),
                             SqlDialect::bindDate(day.addDays(2))})
                            .value()
                            .toInt();
        // Only in-house stays get a CIN row.
        if (state == "I")
            sql("INSERT INTO CIN (KNO,ODANO,MADI1,ACENTA) VALUES (?,?,?,'TUI')",
                {kno, room, roomName});
        // Persons are numbered from 1 in insert order as their SIRA.
        int number = 0;
        for (const auto& [first, last] : persons) {
            const int mid =
                sql("INSERT INTO MISAFIR (AD,SOYAD) VALUES (?,?) RETURNING MID", {first, last})
                    .value()
                    .toInt();
            sql("INSERT INTO REZKISI (KNO,SIRA,MID) VALUES (?,?,?)", {kno, ++number, mid});
        }
    };
    stayOf("301", "GRUP ANADOLU", "I", {{"Ahmet", "ÇELİK"}, {"Ayşe", "IĞDIR"}});
    stayOf("302", "GRUP EGE", "I", {{"Elif", "Işık"}, {"İsmail", "Öztürk"}});
    stayOf("303", "KORKMAZ ALİ", "I", {});
    stayOf("304", "ÇELİK MEHMET", "O", {{"Mehmet", "Çelik"}}); // checked out
    const struct {
        const char* typed;
        QStringList found; // room/person
    } cases[] = {
        {"çelik", {"301/1"}},
        {"ÇELİK", {"301/1"}},
        {"Çel", {"301/1"}},
        {"ahmet", {"301/1"}},
        {"ığdır", {"301/2"}}, // the second person, by last name
        {"IĞDIR", {"301/2"}},
        {"ayşe", {"301/2"}},
        {"AYŞE IĞDIR", {"301/2"}},
        {"ığdır ayşe", {"301/2"}},
        {"işık", {"302/1"}},
        {"ışık", {"302/1"}},
        {"IŞIK", {"302/1"}},
        {"elif ışık", {"302/1"}},
        {"ismail", {"302/2"}},
        {"İSMAİL", {"302/2"}},
        {"ISMAIL", {"302/2"}},
        {"öztürk", {"302/2"}},
        {"grup ege", {"302/1", "302/2"}}, // the room's name: everyone in it
        {"korkmaz", {"303/1"}},           // a room without guest records
        {"mehmet", {}},
        {"zeynep", {}},
        {"%", {}},
        {"' OR 1=1 --", {}},
    };
    // Each case runs with the setting "0" and "1", traced as RES and CIN, and both must give the
    // same result.
    for (const char* byGuestCards : {"0", "1"}) {
        WriteParam("Folyo", "Misafir İsimlerini Misafir Kartlarindan Oku", byGuestCards);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (byGuestCards[0] == '1' ? " (CIN)" : " (RES)"));
            QStringList found;
            for (const PayerCandidate& candidate :
                 SearchPayers(PayerSearchPage::Guest, QString::fromUtf8(c.typed)))
                found << candidate.room + "/" + candidate.person;
            EXPECT_EQ(found, c.found);
        }
    }
    // What the cashier picks shows the person's own name.
    const std::vector<PayerCandidate> second = SearchPayers(PayerSearchPage::Guest, "ığdır");
    ASSERT_EQ(second.size(), 1u);
    // The candidate shows the person's own first and last name as stored, not the room's name.
    EXPECT_EQ(second[0].name, "Ayşe IĞDIR");
    EXPECT_EQ(second[0].folio, sql("SELECT KNO FROM RES WHERE ODANO='301'").value().toInt());
}

// Instantiates the parameterised suite; the parameter values come from this macro.
POS_DB_TEST_SUITE(PayerLookupTest);

} // namespace
} // namespace pos::test
