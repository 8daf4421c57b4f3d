#pragma once

#include "printing/PrintSettings.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace pos {

// Writes this workstation's screen and printer output settings; false with the reason when one
// is not acceptable (nothing written).
bool WritePrintSetup(const PrintSetupValues& values, QString* error);

// "Ekran ve Yazici Ayarlari": the settings above and the output kind of lists for the rest of
// the run ("Standart Çikti Türü", not stored).
class TFPrnSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFPrnSetup(QWidget* parent = nullptr);

    QComboBox* screenFontName() const { return screenFontName_; }
    QComboBox* screenFontSize() const { return screenFontSize_; }
    QComboBox* pageLines() const { return pageLines_; }
    QComboBox* pageFontName() const { return pageFontName_; }
    QComboBox* pageFontSize() const { return pageFontSize_; }
    QComboBox* rawLines() const { return rawLines_; }
    QLineEdit* condensedCommand() const { return condensed_; }
    QLineEdit* boldCommand() const { return bold_; }
    QButtonGroup* outputKind() const { return outputKind_; }

    // Stores the settings and takes the output kind; false (told) when a value is refused.
    bool save();

private:
    QComboBox* screenFontName_;
    QComboBox* screenFontSize_;
    QComboBox* pageLines_;
    QComboBox* pageFontName_;
    QComboBox* pageFontSize_;
    QComboBox* rawLines_;
    QLineEdit* condensed_;
    QLineEdit* bold_;
    QButtonGroup* outputKind_;
};

} // namespace pos
