/*
 * Tests for StdScreenController driving a TDDSet over STDDENEME without widgets. The fixture seeds
 * two rows, builds a design for FKontrol, and gives the controller the set and a RecordingHooks.
 * The hooks log each call in order and can refuse a post with an error. Tests call open, add,
 * edit, setFieldText, save, cancel and remove, then check the set's state, the stored rows, the
 * page shown and the Responder's queued messages.
 */
#include "StdForms/StdScreenController.h"
#include "tests/StdForms/StdFormsTestSupport.h"

namespace pos::test {
namespace {

// Hooks that record the order they ran in and may refuse the post.
class RecordingHooks : public StdScreenHooks {
public:
    // Hook names in call order; the first test compares the whole list.
    QStringList calls;
    // When true, BeforePost sets the error text and returns false; the controller is expected to
    // show that text as an Error message.
    bool refusePost = false;
    void BeforeOpen(TDDSet&) override { calls << "BeforeOpen"; }
    void AfterOpen(TDDSet& set) override {
        calls << "AfterOpen";
        EXPECT_TRUE(set.isActive());
    }
    // Fills FIYAT on every new record, so a record saved without a typed price stores 9.5.
    void NewRecordDefaults(TDDSet& set) override {
        calls << "NewRecordDefaults";
        set.setValue("FIYAT", 9.5);
    }
    bool BeforePost(TDDSet&, QString* error) override {
        calls << "BeforePost";
        if (refusePost)
            *error = QStringLiteral("Fiyat onaylanmadı");
        return !refusePost;
    }
    void AfterSave(TDDSet&) override { calls << "AfterSave"; }
    void AfterCancel(TDDSet&) override { calls << "AfterCancel"; }
    void AfterDelete(TDDSet&) override { calls << "AfterDelete"; }
};

class StdScreenControllerTest : public StdFormsTest {
protected:
    // The set is only constructed here; it is opened through the controller's open, which also
    // runs BeforeOpen and AfterOpen.
    void AfterTableMade() override {
        addDeneme("A1", "Elma", 1.5);
        addDeneme("A2", "Armut", 2);
        set_ = std::make_unique<TDDSet>(&db());
        ScreenDesign design;
        design.name = "FKontrol";
        design.caption = "Kontrol";
        design.table = "STDDENEME";
        design.order = "KODU";
        screen_ = std::make_unique<StdScreenController>(*set_, design, &hooks_);
    }
    // The controller was built over *set_, so it is destroyed first, before the set it works on.
    void BeforeStop() override {
        screen_.reset();
        set_.reset();
    }
    RecordingHooks hooks_;
    std::unique_ptr<TDDSet> set_;
    std::unique_ptr<StdScreenController> screen_;
};

// A refused post shows the hook's error, keeps the set in Insert with the typed text and adds no
// row. The second save runs BeforePost again, which is why it appears twice in the list, and then
// AfterSave and a return to the list page.
TEST_P(StdScreenControllerTest, TheHooksRunInTheirOrderAndARefusedPostKeepsTheRecord) {
    ASSERT_TRUE(screen_->open());
    ASSERT_TRUE(screen_->add());
    EXPECT_EQ(screen_->page(), ScreenPage::Record);
    ASSERT_TRUE(screen_->setFieldText("KODU", "C1"));
    ASSERT_TRUE(screen_->setFieldText("ADI", "Ayva"));
    hooks_.refusePost = true;
    Responder().expectMessage(MessageKind::Error, "Fiyat onaylanmadı");
    EXPECT_FALSE(screen_->save());
    EXPECT_EQ(set_->state(), TDDSet::State::Insert);
    EXPECT_EQ(set_->value("ADI").toString(), "Ayva");
    EXPECT_EQ(count("STDDENEME"), 2);
    hooks_.refusePost = false;
    EXPECT_TRUE(screen_->save());
    EXPECT_EQ(screen_->page(), ScreenPage::List);
    // No price was typed, so the 9.5 can only come from NewRecordDefaults.
    EXPECT_DOUBLE_EQ(sql("SELECT FIYAT FROM STDDENEME WHERE KODU='C1'").value().toDouble(), 9.5);
    EXPECT_EQ(hooks_.calls, (QStringList{"BeforeOpen", "AfterOpen", "NewRecordDefaults",
                                         "BeforePost", "BeforePost", "AfterSave"}));
}

// Cancelling a changed record asks a yes/no question. Answering no keeps the Edit state. Answering
// yes returns to Browse with the stored name unchanged and runs AfterCancel.
TEST_P(StdScreenControllerTest, CancellingAChangedRecordAsksAndKeepsTheRowAsItWas) {
    ASSERT_TRUE(screen_->open());
    ASSERT_TRUE(screen_->edit(0));
    ASSERT_TRUE(screen_->setFieldText("ADI", "Değişti"));
    Responder().expectMessage(MessageKind::YesNo, "kaydedilmeyecek", false);
    EXPECT_FALSE(screen_->cancel());
    EXPECT_EQ(set_->state(), TDDSet::State::Edit);
    Responder().expectMessage(MessageKind::YesNo, "kaydedilmeyecek", true);
    EXPECT_TRUE(screen_->cancel());
    EXPECT_EQ(set_->state(), TDDSet::State::Browse);
    EXPECT_EQ(sql("SELECT ADI FROM STDDENEME WHERE KODU='A1'").value().toString(), "Elma");
    EXPECT_TRUE(hooks_.calls.contains("AfterCancel"));
}

// The rights are turned off on the controller's own ScreenRights after open, so no USERD row is
// involved. Each action shows its warning and changes nothing. The empty pending list proves every
// expected warning was shown.
TEST_P(StdScreenControllerTest, EachActionNeedsItsRight) {
    ASSERT_TRUE(screen_->open());
    ScreenRights& rights = screen_->rights();
    rights.canAdd = rights.canEdit = rights.canDelete = rights.canCopy = false;
    Responder().expectMessage(MessageKind::Warning, "ekleme yetkiniz yok");
    EXPECT_FALSE(screen_->add());
    Responder().expectMessage(MessageKind::Warning, "düzeltme yetkiniz yok");
    EXPECT_FALSE(screen_->edit(0));
    Responder().expectMessage(MessageKind::Warning, "çoğaltma yetkiniz yok");
    EXPECT_FALSE(screen_->copy());
    Responder().expectMessage(MessageKind::Warning, "silme yetkiniz yok");
    EXPECT_EQ(screen_->remove({0}), DeleteOutcome::Failed);
    EXPECT_EQ(set_->state(), TDDSet::State::Browse);
    EXPECT_EQ(count("STDDENEME"), 2);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
}

// A non-number is refused with a warning naming the field. "1.234,5" reads the dot as a thousands
// mark and the comma as the decimal, giving 1234.5. After a filter leaves no rows, edit without a
// row index warns and fails.
TEST_P(StdScreenControllerTest, ATypedValueThatIsNoNumberIsRefusedAndAnEmptyListHasNothingToEdit) {
    ASSERT_TRUE(screen_->open());
    ASSERT_TRUE(screen_->edit(1));
    Responder().expectMessage(MessageKind::Warning, "FIYAT: sayı giriniz");
    EXPECT_FALSE(screen_->setFieldText("FIYAT", "iki"));
    EXPECT_TRUE(screen_->setFieldText("FIYAT", "1.234,5"));
    EXPECT_DOUBLE_EQ(set_->value("FIYAT").toDouble(), 1234.5);
    EXPECT_TRUE(screen_->save());
    ASSERT_TRUE(screen_->setFilterText("KODU", "ZZZ"));
    EXPECT_EQ(set_->recordCount(), 0);
    Responder().expectMessage(MessageKind::Warning, "Kayıt Yok!");
    EXPECT_FALSE(screen_->edit());
}

POS_DB_TEST_SUITE(StdScreenControllerTest);

} // namespace
} // namespace pos::test
