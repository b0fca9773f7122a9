// The call the file stream takes its shared lock with on POSIX systems, fcntl(F_OFD_SETLK);
// tests put in one that fails the way a file system without locks does.
#pragma once

struct flock;

using FileLockCall = int (*)(int fd, struct flock* lock);
extern FileLockCall fileLockCall;
