#include "core/Passwords.h"

#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "platform/DialogService.h"

#include <optional>

namespace pos {

namespace {

const QString kPwSection = QStringLiteral("Sistem");
const QString kPwSystemKey = QStringLiteral("Sistem Şifresi");
const QString kPwPrompt = QStringLiteral("Sistem Şifrenizi Giriniz.");
const QString kPwDenied = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");

std::optional<QString> askPassword(const QString& caption, const QString& prompt) {
    return DialogService::instance().askText(caption, TranslatedMessage(prompt), QString(), true);
}

// A missing password is set by an allowed user: typed twice, stored as a hash.
bool setMissingPassword(const QString& key, const QString& caption) {
    if (!MaySetPasswords()()) {
        ShowInfo(QStringLiteral("Bu İşlem İçin Henüz Şifre Belirlenmemiş. Yetkili Bir Kullanıcı "
                                "Şifre Belirlemelidir."));
        return false;
    }
    const std::optional<QString> password = AskNewPassword(
        caption, QStringLiteral("Bu İşlem İçin Henüz Şifre Belirlenmemiş. Yeni Şifreyi Giriniz."));
    if (!password)
        return false;
    WriteParam(kPwSection, key, HashPassword(*password));
    return true;
}

bool checkPassword(const QString& key, const QString& caption) {
    QString stored = ReadParam(kPwSection, key, QString());
    if (stored.isEmpty())
        return setMissingPassword(key, caption);
    if (!IsPasswordHash(stored)) {
        // A clear value from an older installation leaves CONFIG at its first use.
        stored = HashPassword(stored);
        WriteParam(kPwSection, key, stored);
    }
    const std::optional<QString> typed = askPassword(caption, kPwPrompt);
    if (typed && !typed->isEmpty() && VerifyPassword(stored, *typed))
        return true;
    ShowInfo(kPwDenied);
    return false;
}

} // namespace

bool IsPasswordHash(const QString& stored) {
    return stored.startsWith(QLatin1String("pbkdf2-sha256$")) && stored.count('$') == 3;
}

std::optional<QString> AskNewPassword(const QString& caption, const QString& prompt) {
    const std::optional<QString> first = askPassword(caption, prompt);
    if (!first)
        return std::nullopt;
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
    static std::function<bool()> check = [] { return LoginContext::current().Level >= 7; };
    return check;
}

bool AskOperationPassword(const QString& operation) {
    return checkPassword(operation, operation + TranslatedMessage(QStringLiteral(" Giriniz")));
}

bool AskSystemPassword() {
    return checkPassword(kPwSystemKey, QStringLiteral("Please Enter System Password"));
}

} // namespace pos
