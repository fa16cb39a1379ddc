#pragma once

#include <QString>

namespace erp {

/// The right to replace one database file, held by one writer at a time across processes: a
/// lock on "FILE.lock" beside it, taken without waiting. The lock file goes with the lock.
class TargetLock {
public:
    /// Takes the lock for file. Throws rtl::Exception when another writer holds it ("another
    /// program is writing FILE") or when the lock file cannot be made.
    explicit TargetLock(const QString& file);
    ~TargetLock();
    TargetLock(const TargetLock&) = delete;
    TargetLock& operator=(const TargetLock&) = delete;

private:
    QString lockFile_;
    int descriptor_ = -1;
};

/// Puts the complete database partial in place of file: partial synced to the disk, the
/// companions of the former file (-wal, -shm, -journal) removed so that none of them is
/// replayed onto the new one, then one rename and a sync of the folder. Hold file's TargetLock.
/// Throws rtl::Exception "cannot write FILE: reason"; partial then stays for the caller.
void installWhole(const QString& partial, const QString& file);

}  // namespace erp
