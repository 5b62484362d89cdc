#include "storage/SecretFile.h"

#include <QFile>

#include <sys/stat.h>

bool RestrictToOwner(const QString& path)
{
    struct stat st = {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return false;
    return ::chmod(native.constData(), st.st_mode & (S_IRUSR | S_IWUSR | S_IXUSR)) == 0;
}

void KeepFileModesSensible()
{
    const mode_t mask = ::umask(0);
    ::umask(mask | S_IWGRP | S_IWOTH);
}
