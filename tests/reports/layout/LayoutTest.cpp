/*
 * Tests the layout text format. WriteLayout serialises a Layout, ReadLayout parses it back, and
 * SaveLayoutFile and LoadLayoutFile do the same through a file on disk. A layout that sets many
 * band and object kinds to non-default values must survive both round trips unchanged. Each
 * malformed input must be refused with an error whose text names what is wrong.
 */
#include "reports/layout/Layout.h"
#include "tests/reports/layout/LayoutBuilders.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pos::test {
namespace {

// Every kind of band and object with values away from the defaults.
Layout everythingLayout() {
    Layout layout;
    // The name has non-ASCII letters and a space, and the same name is reused for the saved file
    // below.
    layout.name = "Her Şey.FR3";
    layout.page = SlipPage();
    LayoutObject picture;
    picture.kind = LayoutObjectKind::Image;
    picture.name = "Picture1";
    picture.file = "LOGO/LOGO.JPG";
    picture.rect = QRectF(1, 2, 30, 15);
    picture.align = LayoutAlign::Center;
    LayoutBand title = band(LayoutBandKind::Title, 17, {picture});
    // Flags such as fit, wrap and visible are set away from their defaults, so a writer or reader
    // that drops one fails the equality check.
    title.fit = true;
    LayoutObject unvan = textObject("Unvan1", "Çağrı Lokantası", QRectF(0, 0, 72, 5.5));
    // A fractional point size and bold check that font values come back exactly from the text
    // form.
    unvan.font = LayoutFont{"DejaVu Serif", 11.5, true};
    unvan.wrap = true;
    unvan.visible = false;
    LayoutObject line;
    line.kind = LayoutObjectKind::Line;
    line.rect = QRectF(0, 6, 72, 0);
    line.lineWidth = 0.5;
    LayoutObject date =
        fieldObject(LayoutDataset::Master, "TARIH", {0, 1, 20, 4}, LayoutFormat::Date);
    LayoutObject number =
        fieldObject(LayoutDataset::Detail, "ADET", {40, 0, 10, 4}, LayoutFormat::Number);
    // Decimals and alignment are set on top of the Number format and must be stored separately
    // from it.
    number.decimals = 3;
    number.align = LayoutAlign::Right;
    LayoutBand groupHeader =
        band(LayoutBandKind::GroupHeader, 5,
             {fieldObject(LayoutDataset::Detail, "GGRUP", {0, 0, 72, 5})}, LayoutDataset::Detail);
    // A group header needs groupField; the broken-files cases show the reader rejects one without
    // it.
    groupHeader.groupField = "GGRUP";
    LayoutBand detail =
        band(LayoutBandKind::DetailData, 4.5,
             {fieldObject(LayoutDataset::Detail, "URUNADI|ACIKLAMA", {0, 0, 40, 4}), number},
             LayoutDataset::Detail);
    // The master and detail link fields are stored per band.
    detail.masterField = "FISCOUNTER";
    detail.detailField = "FISCOUNTER";
    layout.bands = {
        title,
        band(LayoutBandKind::PageHeader, 6, {unvan, line}),
        band(LayoutBandKind::MasterData, 5, {date}),
        groupHeader,
        detail,
        band(LayoutBandKind::GroupFooter, 5,
             {sumObject(LayoutDataset::Detail, "TUTAR", {40, 0, 32, 5}, false),
              sumObject(LayoutDataset::Detail, {}, {0, 0, 10, 5}, true)},
             LayoutDataset::Detail),
        band(LayoutBandKind::DetailData, 4,
             {fieldObject(LayoutDataset::Third, "KDVTUTAR", {0, 0, 30, 4}, LayoutFormat::Time)},
             LayoutDataset::Third),
        band(LayoutBandKind::Summary, 4,
             {fieldObject(LayoutDataset::Fourth, "X", {0, 0, 30, 4}, LayoutFormat::DateTime)}),
        band(LayoutBandKind::PageFooter, 4, {textObject({}, "[PAGE]/[PAGES]", {0, 0, 72, 4})}),
    };
    return layout;
}

TEST(LayoutTest, WritesAndReadsBackEveryBandAndObject) {
    const Layout layout = everythingLayout();
    const QByteArray text = WriteLayout(layout);
    Layout read;
    QString error;
    ASSERT_TRUE(ReadLayout(text, &read, &error)) << error.toStdString();
    // Equality compares the whole band and object tree, so any value lost in writing or reading
    // fails here.
    EXPECT_EQ(read, layout);
    // Writing the read copy gives the same bytes, so the output is stable and a save of an
    // unchanged layout does not alter the file.
    EXPECT_EQ(WriteLayout(read), text);

    QTemporaryDir dir;
    // The sub folder does not exist yet; the save must still succeed.
    const QString path = dir.filePath("sub/Her Şey.FR3");
    ASSERT_TRUE(SaveLayoutFile(path, layout, &error)) << error.toStdString();
    Layout loaded;
    ASSERT_TRUE(LoadLayoutFile(path, &loaded, &error)) << error.toStdString();
    EXPECT_EQ(loaded, layout);
}

TEST(LayoutTest, RefusesBrokenFilesWithAReason) {
    // Each case pairs an input with a piece of the expected error; the error only has to contain
    // it. The cases cover unparsable text, a missing or unknown version mark, margins wider than
    // the page (6 + 6 > 10), and bands or objects missing their type or a required field. The last
    // case has an unknown value that the error must name.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"this is no json", "okunamadı"},
        {R"({"bands": []})", "biçimi tanınmadı"},
        {R"({"zelvoriLayout": 2})", "biçimi tanınmadı"},
        {R"({"zelvoriLayout": 1, "page": {"width": 10, "margins": {"left": 6, "right": 6}}})",
         "sayfa ölçüleri"},
        {R"({"zelvoriLayout": 1, "bands": [{"type": "sidebar"}]})", "sidebar"},
        {R"({"zelvoriLayout": 1, "bands": [{"height": 5}]})", "türü"},
        {R"({"zelvoriLayout": 1, "bands": [{"type": "groupHeader"}]})", "groupField"},
        {R"({"zelvoriLayout": 1, "bands": [{"type": "title", "objects": [{"x": 1}]}]})", "türü"},
        {R"({"zelvoriLayout": 1, "bands": [{"type": "title", "objects": [{"type": "field"}]}]})",
         "field"},
        {R"({"zelvoriLayout": 1, "bands": [{"type": "title",
             "objects": [{"type": "text", "align": "justify"}]}]})",
         "justify"},
    };
    for (const auto& c : cases) {
        Layout layout;
        QString error;
        EXPECT_FALSE(ReadLayout(QByteArray(c.text), &layout, &error)) << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
}

} // namespace
} // namespace pos::test
