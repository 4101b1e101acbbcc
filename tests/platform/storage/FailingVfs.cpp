/*
 * Puts a SQLite file layer in front of the default one and lets writes report a full disk on
 * demand. Open places our record and the base layer's in one block that SQLite allocates, and from
 * then on SQLite calls the functions in g_io, which pass the call to the real file. A FailingVfs
 * must be constructed before a connection asks for the layer by name. The base layer, the tables
 * and the failure switch are globals, shared by all FailingVfs objects and all files opened
 * through the layer.
 */
#include "platform/storage/FailingVfs.h"

#include <sqlite3.h>

namespace tidora::test {

namespace {

// Read at each write, so a change also affects files that are already open.
bool g_writesFail = false;
sqlite3_vfs* g_base = nullptr;
// SQLite keeps the pointer it is given at registration, so this must outlive every connection; the
// same holds for the method table that open files point to.
sqlite3_vfs g_vfs;
sqlite3_io_methods g_io;

// Our file record, followed in the same allocation by the platform layer's own.
struct WrappedFile {
    // Must stay the first member: SQLite passes a pointer to this base, and Real() casts it back
    // to the whole record.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<WrappedFile*>(file)->real;
}
const sqlite3_io_methods* RealIo(sqlite3_file* file) {
    return Real(file)->pMethods;
}

int Close(sqlite3_file* f) {
    return RealIo(f)->xClose(Real(f));
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return RealIo(f)->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (g_writesFail) {
        // Returned before the base layer is called, so no byte of this write reaches the file.
        // Reads, truncation, syncs and locks still go through while writes fail.
        return SQLITE_FULL;
    }
    return RealIo(f)->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return RealIo(f)->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return RealIo(f)->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return RealIo(f)->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return RealIo(f)->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return RealIo(f)->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return RealIo(f)->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return RealIo(f)->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return RealIo(f)->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return RealIo(f)->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return RealIo(f)->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealIo(f)->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    RealIo(f)->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return RealIo(f)->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return RealIo(f)->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* data) {
    return RealIo(f)->xUnfetch(Real(f), offset, data);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    // The base layer's record starts right behind ours, in the extra bytes that Register() asks
    // for in szOsFile.
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    const int code = g_base->xOpen(g_base, name, wrapped->real, flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set, even when the open failed. Leaving it
    // null after a failure keeps Close from forwarding to a real file that never opened.
    file->pMethods = (code == SQLITE_OK && wrapped->real->pMethods != nullptr) ? &g_io : nullptr;
    return code;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_base->xDelete(g_base, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_base->xAccess(g_base, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_base->xFullPathname(g_base, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return g_base->xRandomness(g_base, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return g_base->xSleep(g_base, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return g_base->xCurrentTime(g_base, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return g_base->xGetLastError(g_base, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_base->xCurrentTimeInt64(g_base, out);
}

void Register() {
    // A null name asks for the default layer. It is needed first, as the sizes below are taken
    // from it.
    g_base = sqlite3_vfs_find(nullptr);
    // Version 3 of the table covers the shared-memory functions, which WAL mode uses, and the
    // memory-mapping pair Fetch and Unfetch. The initialiser is positional, so the order must
    // match SQLite's struct.
    g_io = sqlite3_io_methods{3,
                              Close,
                              Read,
                              Write,
                              Truncate,
                              Sync,
                              FileSize,
                              Lock,
                              Unlock,
                              CheckReservedLock,
                              FileControl,
                              SectorSize,
                              DeviceCharacteristics,
                              ShmMap,
                              ShmLock,
                              ShmBarrier,
                              ShmUnmap,
                              Fetch,
                              Unfetch};
    g_vfs = sqlite3_vfs{};
    // Version 2 is the first with xCurrentTimeInt64; SQLite ignores that entry in a table of a
    // lower version.
    g_vfs.iVersion = 2;
    g_vfs.szOsFile = static_cast<int>(sizeof(WrappedFile)) + g_base->szOsFile;
    g_vfs.mxPathname = g_base->mxPathname;
    g_vfs.zName = FailingVfs::NAME;
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 keeps the platform's layer as the default, so only connections that name this one go
    // through it.
    sqlite3_vfs_register(&g_vfs, 0);
}

}  // namespace

FailingVfs::FailingVfs() {
    // A static local is initialised once per process, so later objects reuse the registration and
    // do not reset the tables under open files.
    static const bool registered = (Register(), true);
    (void)registered;
}

void FailingVfs::SetWritesFail(bool fail) {
    g_writesFail = fail;
}

}  // namespace tidora::test
