/*
 * Lets a test break one step of reading or writing a file while the others really happen. Each
 * override compares the public fault field with its own step: on a match it sets an error code and
 * text and reports failure, otherwise the base class does the work. The field is looked at on each
 * call, so a test may change it between calls.
 */
#pragma once
// A real file system that fails one chosen operation on demand, the way a full disk or a
// read-only folder would.
#include "game/save/SaveFileSystem.h"

#include <cerrno>
#include <string>

namespace qh::savetest {

class FaultyFileSystem : public SaveFileSystem {
public:
    enum class Fault { None, Read, Open, Write, Sync, Close, Rename, MoveAside };
    Fault fault = Fault::None;

    ReadStatus ReadAll(const std::string& path, std::string& out, std::string& error) override {
        if (fault == Fault::Read) {
            errorCode = EIO;
            error = "read " + path + ": Input/output error";
            return ReadStatus::Failed;
        }
        return SaveFileSystem::ReadAll(path, out, error);
    }
    int OpenForWrite(const std::string& path, std::string& error) override {
        if (fault == Fault::Open) {
            errorCode = EROFS;
            error = "create " + path + ": Read-only file system";
            return -1;
        }
        return SaveFileSystem::OpenForWrite(path, error);
    }
    bool WriteAll(int fd, std::string_view data, std::string& error) override {
        if (fault == Fault::Write) {
            // The disk fills up half-way through.
            SaveFileSystem::WriteAll(fd, data.substr(0, data.size() / 2), error);
            // Set after the real half write, whose own result is dropped, so the caller sees a
            // full disk.
            errorCode = ENOSPC;
            error = "write: No space left on device";
            return false;
        }
        return SaveFileSystem::WriteAll(fd, data, error);
    }
    bool Sync(int fd, std::string& error) override {
        if (fault == Fault::Sync) {
            errorCode = EIO;
            error = "fsync: Input/output error";
            return false;
        }
        return SaveFileSystem::Sync(fd, error);
    }
    bool Close(int fd, std::string& error) override {
        // The real close comes first even when a failure is to be reported; otherwise the
        // descriptor would leak.
        bool ok = SaveFileSystem::Close(fd, error);
        if (fault == Fault::Close) {
            errorCode = EDQUOT;
            error = "close: Disk quota exceeded";
            return false;
        }
        return ok;
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        // Renames come in two kinds, told apart by the target name: one containing ".unreadable-"
        // fails only under MoveAside, any other only under Rename.
        bool aside = to.find(".unreadable-") != std::string::npos;
        if ((fault == Fault::Rename && !aside) || (fault == Fault::MoveAside && aside)) {
            errorCode = EACCES;
            error = "rename " + from + ": Permission denied";
            return false;
        }
        return SaveFileSystem::Rename(from, to, error);
    }
};

} // namespace qh::savetest
