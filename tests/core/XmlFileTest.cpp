/*
 * Tests SaveXmlFile, which writes a root element of the given name around whatever the callback
 * writes. The first test checks that an older, longer file is replaced completely. The second
 * checks that a path that cannot be written returns false with an error message and leaves no file
 * behind.
 */
#include "core/XmlFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

namespace pos {
namespace {

// Writes two ROW elements with an ADI attribute. The non-ASCII name checks that the text survives
// writing and reading back.
void writeRows(QXmlStreamWriter& xml) {
    for (const char* name : {"Çay", "Ayran"}) {
        xml.writeStartElement(QStringLiteral("ROW"));
        xml.writeAttribute(QStringLiteral("ADI"), QString::fromUtf8(name));
        xml.writeEndElement();
    }
}

TEST(XmlFileTest, TheDocumentReplacesTheFileWithTheRootAroundTheContent) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ADISYON.XML");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(4096, 'x')); // longer than the new document: nothing of it may stay
    old.close();
    QString error;
    ASSERT_TRUE(SaveXmlFile(path, "DATAPACKET", writeRows, &error)) << error.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList seen;
    // Starting at the root, this steps into each child element. skipCurrentElement moves past each
    // ROW to the next one.
    while (xml.readNextStartElement()) {
        seen << xml.name().toString();
        if (xml.name() == QLatin1String("ROW")) {
            seen << xml.attributes().value("ADI").toString();
            xml.skipCurrentElement();
        }
    }
    // Any bytes left over from the old file would show up here as a parse error.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(seen, (QStringList{"DATAPACKET", "ROW", "Çay", "ROW", "Ayran"}));
}

TEST(XmlFileTest, AFileThatCannotBeWrittenIsReportedAndNotMade) {
    QTemporaryDir dir;
    const QString path = dir.filePath("yok/ADISYON.XML"); // the folder is not there
    QString error;
    EXPECT_FALSE(SaveXmlFile(path, "DATAPACKET", writeRows, &error));
    EXPECT_FALSE(error.isEmpty());
    // The folder does not exist, so the file cannot be created there.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace pos
