// The shared lock on test.png: only another process's write lock refuses the picture; a file
// system that takes no locks at all does not.
#include "platform/graphics/TPngImage.h"
#include "platform/system/SysUtils.h"
#include "platform/system/posix/FileLockCall.h"
#include "tests/common/DrawnPicture.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

namespace {

int failWith = 0;

// Puts a lock call that fails with `error` in place for as long as it lives.
class FailingLock {
public:
    explicit FailingLock(int error) {
        failWith = error;
        fileLockCall = [](int, struct flock*) {
            errno = failWith;
            return -1;
        };
    }
    ~FailingLock() { fileLockCall = saved_; }

private:
    FileLockCall saved_ = fileLockCall;
};

TEST(FileLockTest, OnlyAConflictingWriteLockRefusesThePicture) {
    QTemporaryDir dir;
    const QString path = dir.filePath("test.png");
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::cyan);
    ASSERT_TRUE(picture.save(path, "PNG"));
    struct Case {
        int error;
        bool refused;
    };
    const Case cases[] = {
        {EAGAIN, true},       // another process holds a write lock
        {EACCES, true},       // the same, as some systems report it
        {ENOLCK, false},      // NFS without its lock service
        {EOPNOTSUPP, false},  // a FUSE mount without locks
        {EINVAL, false},      // a file system that knows no open-file locks
    };
    for (const Case& c : cases) {
        FailingLock lock(c.error);
        TPngImage png;
        QString message;
        try {
            png.LoadFromFile(path.toStdString());
        } catch (const EFOpenError& error) {
            message = QString::fromStdString(error.Message());
        }
        EXPECT_EQ(!message.isEmpty(), c.refused) << std::strerror(c.error);
        if (c.refused) {
            EXPECT_TRUE(message.contains(QString::fromUtf8("書き込み用"))) << message.toStdString();
        } else {
            EXPECT_EQ(Drawn(png).size(), QSize(3, 2)) << std::strerror(c.error);
        }
    }
}

}  // namespace
