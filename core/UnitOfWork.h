#pragma once

#include <QString>
#include <functional>

namespace pos {

class TZelvoriDB;

// Several writes that belong together. The outermost unit begins the transaction, inner ones
// are savepoints; only the outermost commit reaches the database, and a unit that is neither
// committed nor ok when it goes out of scope rolls back. No dialog, print job or network call
// belongs inside one.
class UnitOfWork {
public:
    explicit UnitOfWork(TZelvoriDB& db);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    bool started() const { return started_; }
    const QString& error() const { return error_; }
    bool commit();
    void rollback();

private:
    TZelvoriDB& db_;
    bool started_ = false;
    bool finished_ = false;
    QString error_;
};

// Runs `body` in a unit of work of its own and commits it. False with the first error (of the
// begin, the body or the commit) when anything failed; nothing of the unit is stored then.
bool RunInUnitOfWork(TZelvoriDB& db, const std::function<bool(QString* error)>& body,
                     QString* error);

} // namespace pos
