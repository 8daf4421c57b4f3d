#pragma once

#include <QString>

namespace pos {

// The settings of the core, each key spelled once here. Every call reads the setting (through
// the parameter cache); a setting missing from CONFIG is created with its default.

// ---- errors and statement logs
// "Error Handling"/"Error Mesajlarini Goster" is "1" (default "1").
bool ErrorsShownOnScreen();
// "Error Handling"/"Error Mesajlarini Kaydet" is "1" (default "1"): kept in Errors/ErrorLog.Txt.
bool ErrorsKeptInErrorLog();
// "Sistem"/"UZUNSQL Log tutma aktif".
bool SlowStatementLogOn();
// "Sistem"/"UZUNSQL logu icin alt limit (3 sn.)"; 3 when it is no number.
double SlowStatementSeconds();
// "Sistem"/"SQL İzleme Dosyası Aktif": power users' statements are traced into the trace file
// (StatementTraceFile), never onto the screen.
bool StatementTraceOn();
// The station's "Database Islemleri"/"Teknik Hata Mesajlarini Uyar" is "1": schema steps report
// their errors.
bool TechnicalErrorsShown(const QString& station);
// "Raporlar"/"Zaman Asimi Suresi" in seconds; 300 when it is no positive number.
int StatementTimeoutSeconds();

// ---- security
// "Yetkilendirme"/"Güvenlik Sistemi Devrede" is "1".
bool SecuritySystemOn();
// "Sistem"/"Ozel Yetkiniz Yok Mesajı": the text shown instead of the built-in one, or empty.
QString CustomNoRightMessage();
// "Sistem"/"Form Adı Kaydet Modu": the captions of the screens that open are recorded.
bool SaveFormNamesOn();

// "Mesaj"/"Login Yaptığında Mesajları Kontrol Et": a login offers the unread messages.
bool UnreadMessagesAskedAtLogin();

// ---- the start of the program
// "Sistem"/"Parametreleri Hafızada Tut" is "1" (default "1").
bool SettingsKeptInMemory();
// "Menu"/"Kullanıcı Tanımlı Raporlar Network User Name Gore": the user menu file is named after
// the network user instead of the computer.
bool UserMenuByNetworkUser();
// "TL"/"TL Kodu" (default "TL"): the code of the home currency in DOVIZ.
QString StoredHomeCurrencyCode();
void StoreHomeCurrencyCode(const QString& code);
// "TL"/"Ana Para Birimi" (default "€"): the name of the main currency.
QString StoredMainCurrencyName();

// ---- lists, grids and report screens
// "Excel"/"Excelde Background Renkleri Kullan" is "1" (default "1").
bool ExcelBackgroundColoursOn();
// The station's "Printer"/"Listeden Çıktı Türü (...)": 0 and 1 screen, 2 Excel, 3 file, 5 XML,
// 9 printer.
int StationListOutputKind(const QString& station);
// "Gorunum"/"Std Formda Koyu Yazi" is "1" (default "1").
bool StandardFormsBold();
// "Gorunum"/"Std Formda Yazi Buyuklugu Degissin" is "1" (default "1").
bool StandardFormsFontSizeChanges();
// "Gorunum"/"Std Formda Yazi Fontu" (default "9").
QString StandardFormsFontSize();
// "Sistem"/"Ekranda Listeler Koyu Formatta Gorunsun".
bool ListsInBold();
// "DataSet"/"Listelerde Std Kayit Sayisi" (default "1000").
QString StandardListSize();
// "Rapor Tasarım"/"Raporlarken SQL i Filitreleri ile Birlikte Göster" is "1".
bool ReportsShowSqlWithFilters();
// "Rapor Tasarim"/"Ekran Ciktisina Mudahale Edilemesin" is "1" (default "1").
bool ScreenOutputLocked();
// The same setting as the report viewer reads it: blanks around the "1" ignored.
bool ReportViewerLocked();
// "Sistem"/"MDI Sistem Std Olarak Aktif" (default "1"): screens open as tabs of the main window.
bool TabbedWindowsOn();

// ---- shared by the login and the bill
// "Urun"/"<department> Nolu Departmanda Happy Hour Uygula" as a number (default "0"; 0 when it
// is no number).
int DepartmentHappyHourSetting(const QString& department);

// ---- once-only schema steps, each behind a marker in section "Guncelleme"
bool SchemaStepDone(const QString& marker);
void SetSchemaStepDone(const QString& marker);
// Removes every marker, so each step runs again.
void ForgetSchemaSteps();

} // namespace pos
