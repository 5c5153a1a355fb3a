#pragma once

// Makes every write of this process past the given file size fail (EFBIG),
// as a full disk or a crash in the middle of a write would leave it, until
// the guard goes:
//
//   {
//       FileSizeLimit limit(4);
//       EXPECT_THROW(writeSomething(path), SedimoError);
//   }
//   EXPECT_EQ(readBytes(path), "alt"); // the earlier file is still whole
#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit now = m_old;
        now.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
