#pragma once
#include <sqlite3.h>

#include <cstring>

// A disk that fills up on demand: while installed it is SQLite's default file layer, passing every
// call to the system's own, except that writes, truncations and syncs fail with SQLITE_FULL while
// full is set. Lets a test run the real store into a full disk and out of it again.
class FaultyDisk {
  public:
    FaultyDisk() {
        // A null name finds the current default layer. Copying it whole keeps its functions for
        // deleting files, checking access and the like; just the fields set below differ.
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "faulty-disk";
        // SQLite allocates this many bytes per file, so there must be room for our record and the
        // real layer's record behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        // Open is static and gets back to this object through this pointer.
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Connections still open at this point would keep pointers into a destroyed object.
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite holds the address of vfs_ and open files hold that of the object, so it must stay
    // where it is.
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    bool full = false;
    // At or above 0: the disk fills up after that many more writes, truncations or syncs.
    int roomFor = -1;
    // Counts refused truncations and syncs as well as writes.
    int refusedWrites = 0;

  private:
    struct File {
        // Must stay first: SQLite passes a pointer to this member, and the functions below cast it
        // back to the whole record.
        sqlite3_file base;
        FaultyDisk* disk;
        sqlite3_file* real;
    };

    static FaultyDisk& Disk(sqlite3_file* f) { return *reinterpret_cast<File*>(f)->disk; }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static bool Refuse(sqlite3_file* f) {
        FaultyDisk& disk = Disk(f);
        if (disk.roomFor > 0)
            --disk.roomFor;
        else if (disk.roomFor == 0)
            disk.full = true;
        if (disk.full) ++disk.refusedWrites;
        return disk.full;
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultyDisk*>(vfs->pAppData);
        auto* f = reinterpret_cast<File*>(file);
        f->disk = self;
        // The real file's record starts right after ours, in the extra bytes asked for through
        // szOsFile.
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        // Zeroed so that pMethods reads as null if the real open fails before setting it.
        std::memset(f->real, 0, static_cast<size_t>(self->real_->szOsFile));
        const int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
        // SQLite closes a file whose pMethods is set even when opening failed, so ours is set
        // exactly when the real one is.
        f->base.pMethods = f->real->pMethods ? &kMethods : nullptr;
        return rc;
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        // The refusal comes before the real call, so the file keeps its old bytes and no part of
        // the write lands.
        return Refuse(f) ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return Refuse(f) ? SQLITE_FULL : Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        return Refuse(f) ? SQLITE_FULL : Real(f)->pMethods->xSync(Real(f), flags);
    }
    // Sizes, locks and reads keep working on a full disk.
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    // With the shared-memory calls passed on, a database in write-ahead log mode works through
    // this layer too.
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    }

    // Version 2: no memory-mapped reads, so every read goes through Read.
    static constexpr sqlite3_io_methods kMethods = {
        2,
        &Close,
        &Read,
        &Write,
        &Truncate,
        &Sync,
        &FileSize,
        &Lock,
        &Unlock,
        &CheckReservedLock,
        &FileControl,
        &SectorSize,
        &DeviceCharacteristics,
        &ShmMap,
        &ShmLock,
        &ShmBarrier,
        &ShmUnmap,
        nullptr,
        nullptr,
    };

    // Belongs to SQLite; kept to forward calls and to be made the default again.
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};
