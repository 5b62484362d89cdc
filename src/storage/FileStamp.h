#pragma once

#include <QString>
#include <QtGlobal>

// What a file looks like on disk without reading it, to notice that it changed: its size, modification
// time (ns) and identity (inode), and the status-change time, which no program can set back. A missing
// file has the empty stamp.
struct FileStamp
{
    qint64 size = -1;
    qint64 mtimeNs = -1;
    qint64 ctimeNs = -1; // -1 where the system does not tell it
    quint64 inode = 0;
    bool exists = false;
    bool regular = false; // a plain file, not a folder or a device in its place

    // The file at path now (the empty stamp when it is missing).
    static FileStamp of(const QString& path);

    // Size, modification time and identity alike: a copy read from the file is still what it holds.
    bool sameFile(const FileStamp& other) const
    {
        return size == other.size && mtimeNs == other.mtimeNs && inode == other.inode;
    }
    // The status-change time alike as well: nothing at all was done to the file since, even by a program
    // that set its times back.
    bool untouchedSince(const FileStamp& other) const { return sameFile(other) && ctimeNs == other.ctimeNs; }
};
