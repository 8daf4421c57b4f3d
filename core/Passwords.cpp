/*
 * Guards operations with passwords kept as hashed settings in the system section, one per
 * operation key plus the system key. Each check reads the stored value, turns a clear value into a
 * hash on the spot, and asks the user through the dialog service. An operation with no password
 * yet is either blocked or, for a user allowed by the replaceable MaySetPasswords check, given a
 * new one typed twice. User logins compare against SIFRESI values through CheckStoredPassword,
 * which also knows the renewal mark and clear texts.
 */
#include "core/Passwords.h"

#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/SettingsCatalogue.h"
#include "platform/DialogService.h"

#include <optional>

namespace pos {

namespace {

const QString& kPwSection = setting::Sistem_SistemSifresi.section;
const QString& kPwSystemKey = setting::Sistem_SistemSifresi.key;
const QString kPwPrompt = QStringLiteral("Sistem Şifrenizi Giriniz.");
const QString kPwDenied = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");

std::optional<QString> askPassword(const QString& caption, const QString& prompt) {
    return DialogService::instance().askText(caption, TranslatedMessage(prompt), QString(), true);
}

// A missing password is set by an allowed user: typed twice, stored as a hash.
bool setMissingPassword(const QString& key, const QString& caption) {
    // MaySetPasswords returns the check function, which is called here.
    if (!MaySetPasswords()()) {
        ShowInfo(QStringLiteral("Bu İşlem İçin Henüz Şifre Belirlenmemiş. Yetkili Bir Kullanıcı "
                                "Şifre Belirlemelidir."));
        return false;
    }
    const std::optional<QString> password = AskNewPassword(
        caption, QStringLiteral("Bu İşlem İçin Henüz Şifre Belirlenmemiş. Yeni Şifreyi Giriniz."));
    if (!password)
        return false;
    StoreSettingPassword(kPwSection, key, *password);
    // Setting the password counts as passing the check, so the guarded operation goes on.
    return true;
}

// The stored hash of a setting's password, empty when none is set; a clear value leaves the
// settings at its first use.
QString storedHash(const QString& section, const QString& key, const QString& defaultValue) {
    // The default goes through the same conversion, so a clear default is hashed and written on
    // first use.
    QString stored = ReadParam(section, key, defaultValue).trimmed();
    if (!stored.isEmpty() && !IsPasswordHash(stored)) {
        stored = HashPassword(stored);
        // The next read finds a hash, and from then on the clear value is no longer stored.
        WriteParam(section, key, stored);
    }
    return stored;
}

bool checkPassword(const QString& key, const QString& caption) {
    if (!SettingPasswordIsSet(kPwSection, key))
        return setMissingPassword(key, caption);
    const std::optional<QString> typed = askPassword(caption, kPwPrompt);
    // A cancelled dialog and a wrong entry both end in the denial message.
    if (typed && SettingPasswordMatches(kPwSection, key, *typed))
        return true;
    ShowInfo(kPwDenied);
    return false;
}

} // namespace

bool SettingPasswordMatches(const QString& section, const QString& key, const QString& entry,
                            const QString& defaultValue) {
    const QString stored = storedHash(section, key, defaultValue);
    // An empty entry never matches, and nothing matches when no password is set.
    return !stored.isEmpty() && !entry.isEmpty() && VerifyPassword(stored, entry);
}

bool SettingPasswordMatches(const Setting& s, const QString& entry) {
    return SettingPasswordMatches(s.section, s.key, entry, s.fallback);
}

void StoreSettingPassword(const Setting& s, const QString& password) {
    StoreSettingPassword(s.section, s.key, password);
}

bool SettingPasswordIsSet(const Setting& s) {
    return SettingPasswordIsSet(s.section, s.key, s.fallback);
}

void StoreSettingPassword(const QString& section, const QString& key, const QString& password) {
    // An empty password stores an empty value, which SettingPasswordIsSet reports as not set.
    WriteParam(section, key, password.isEmpty() ? QString() : HashPassword(password));
}

void StoreSystemPassword(const QString& password) {
    StoreSettingPassword(kPwSection, kPwSystemKey, password);
}

bool SettingPasswordIsSet(const QString& section, const QString& key, const QString& defaultValue) {
    return !storedHash(section, key, defaultValue).isEmpty();
}

PasswordMatch CheckStoredPassword(const QString& stored, const QString& entry) {
    // The mark is tested first. It is no hash, so it would otherwise fall to the clear-text
    // comparison.
    if (stored == PasswordRenewalMark())
        return PasswordMatch::Renew;
    if (IsPasswordHash(stored))
        return VerifyPassword(stored, entry) ? PasswordMatch::Yes : PasswordMatch::No;
    if (stored.isEmpty())
        return entry.isEmpty() ? PasswordMatch::Yes : PasswordMatch::No;
    // A database from before the hashes: exactly the stored text, trailing blanks included.
    return stored == entry ? PasswordMatch::YesClear : PasswordMatch::No;
}

std::optional<QString> AskNewPassword(const QString& caption, const QString& prompt) {
    const std::optional<QString> first = askPassword(caption, prompt);
    if (!first)
        return std::nullopt;
    // An empty first entry is refused before the second prompt.
    if (first->isEmpty()) {
        ShowInfo(QStringLiteral("Şifre Boş Olamaz !"));
        return std::nullopt;
    }
    const std::optional<QString> second =
        askPassword(caption, QStringLiteral("Yeni Şifreyi Tekrar Giriniz."));
    if (!second)
        return std::nullopt;
    if (*second != *first) {
        ShowInfo(QStringLiteral("Girilen Şifreler Aynı Değil !"));
        return std::nullopt;
    }
    return first;
}

std::function<bool()>& MaySetPasswords() {
    // Level 7 is the top of the 0 to 7 range kept in LoginContext. Callers may replace the check
    // through the returned reference.
    static std::function<bool()> check = [] { return LoginContext::current().Level >= 7; };
    return check;
}

bool AskOperationPassword(const QString& operation) {
    // The operation name is both the key in the system section and the start of the caption.
    return checkPassword(operation, operation + TranslatedMessage(QStringLiteral(" Giriniz")));
}

bool AskOperationPassword(const Setting& operation) {
    return AskOperationPassword(operation.key);
}

bool AskSystemPassword() {
    return checkPassword(kPwSystemKey, QStringLiteral("Please Enter System Password"));
}

bool AskSystemOrOperationPassword(const QString& operation) {
    // With neither password set, the system password is asked for, which in turn offers to set it.
    if (!SettingPasswordIsSet(kPwSection, kPwSystemKey) &&
        !SettingPasswordIsSet(kPwSection, operation))
        return AskSystemPassword();
    const std::optional<QString> typed =
        askPassword(operation + TranslatedMessage(QStringLiteral(" Giriniz")), kPwPrompt);
    // One entry is tried against both. An unset one never matches, so a single set password is
    // enough.
    if (typed && (SettingPasswordMatches(kPwSection, kPwSystemKey, *typed) ||
                  SettingPasswordMatches(kPwSection, operation, *typed)))
        return true;
    ShowInfo(kPwDenied);
    return false;
}

} // namespace pos
