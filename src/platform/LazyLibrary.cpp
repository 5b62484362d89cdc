/*
 * Opens the library and resolves its listed symbols in a single attempt, whose outcome, success or
 * error text, each later load() reports again without retrying.
 */
#include "platform/LazyLibrary.h"

LazyLibrary::LazyLibrary(const QString& name, int version, QList<QByteArray> symbols)
    : m_library(name, version), m_symbols(std::move(symbols))
{
}

bool LazyLibrary::load(QString* error)
{
    std::call_once(m_once, [this] {
        if (!m_library.load()) {
            m_error = m_library.errorString();
            return;
        }
        for (const QByteArray& name : std::as_const(m_symbols)) {
            if (!m_library.resolve(name.constData())) {
                m_error = QStringLiteral("%1 has no %2 (another version of the library is installed)")
                              .arg(m_library.fileName(), QString::fromLatin1(name));
                return;
            }
        }
        // Reached once the whole list has resolved; one missing symbol leaves load() false though
        // the library itself opened.
        m_loaded = true;
    });
    if (error && !m_loaded)
        *error = m_error;
    return m_loaded;
}
