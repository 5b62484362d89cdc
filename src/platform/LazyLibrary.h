#pragma once
#include <QLibrary>
#include <QString>
#include <QByteArray>
#include <QList>
#include <mutex>

// A shared library opened the first time it is needed instead of when the program starts: Hamlib (a
// radio or rotator) and libmosquitto (a station network) serve some operators only, and loading them with
// the program costs every start tens of milliseconds and megabytes. Opening checks that every function the
// program calls is there, so a call never meets a missing one. Thread-safe.
class LazyLibrary
{
public:
    // name and major version as the system installs it ("hamlib", 4: libhamlib.so.4); the symbols the
    // program uses, all checked on the first load.
    LazyLibrary(const QString& name, int version, QList<QByteArray> symbols);
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Opens the library once; false with the reason when it is missing or lacks a symbol.
    bool load(QString* error = nullptr);
    // A function or variable of a loaded library (one of the symbols named when made).
    template <typename T>
    T symbol(const char* name)
    {
        return reinterpret_cast<T>(m_library.resolve(name));
    }

private:
    QLibrary m_library;
    QList<QByteArray> m_symbols;
    std::once_flag m_once;
    bool m_loaded = false;
    QString m_error;
};

// The library's function `fn` with the prototype its header declares, looked up once per place of use.
// The library must have been loaded (every entry point checks load() first).
#define LAZY_FUNCTION(library, fn)                                                                         \
    ([]() {                                                                                                \
        static const auto resolved = (library).symbol<decltype(&::fn)>(#fn);                               \
        return resolved;                                                                                   \
    }())
