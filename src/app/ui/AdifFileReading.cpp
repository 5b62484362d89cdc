#include "app/ui/AdifFileReading.h"

#include "export/AdifReader.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>

namespace {

// Shown only when the reading takes longer than this; the bar follows it this often.
constexpr int kShowAfterMs = 300;
constexpr int kFollowMs = 50;
constexpr int kSteps = 1000;
constexpr int kMinimumWidth = 420;

std::function<void()>& pieceHook()
{
    static std::function<void()> hook;
    return hook;
}

// What the reading thread and the window share.
struct Reading
{
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> stop{false};
    std::optional<QVector<IncomingContact>> contacts;
    std::exception_ptr failure;
};

} // namespace

void AdifFileReading::setPieceHook(std::function<void()> hook)
{
    pieceHook() = std::move(hook);
}

std::optional<QVector<IncomingContact>> AdifFileReading::read(QWidget* parent, const QString& path,
                                                              const QString& logBand, const Texts& texts)
{
    auto reading = std::make_shared<Reading>();
    const std::function<void()> hook = pieceHook();
    std::unique_ptr<QThread> thread(QThread::create([reading, path, logBand, hook] {
        try {
            reading->contacts = ReadAdifContacts(path, logBand, [&reading, &hook](qint64 done, qint64 total) {
                reading->done = done;
                reading->total = total;
                if (hook)
                    hook();
                return !reading->stop;
            });
        } catch (...) {
            reading->failure = std::current_exception();
        }
    }));
    QProgressDialog dialog(texts.label, texts.cancel, 0, kSteps, parent);
    dialog.setObjectName(QStringLiteral("AdifImportProgress"));
    dialog.setWindowTitle(texts.title);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(kShowAfterMs);
    dialog.setMinimumWidth(kMinimumWidth); // room for its title and a file name

    dialog.setValue(0);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [reading] { reading->stop = true; });
    QTimer follow;
    QObject::connect(&follow, &QTimer::timeout, &dialog, [&dialog, reading] {
        // Stopped by its button, Escape or its close box alike.
        if (dialog.wasCanceled())
            reading->stop = true;
        const qint64 total = reading->total;
        if (total > 0 && !dialog.wasCanceled())
            dialog.setValue(int(std::min<qint64>(kSteps - 1, reading->done * kSteps / total)));
    });
    follow.start(kFollowMs);
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    if (reading->failure)
        std::rethrow_exception(reading->failure);
    if (reading->stop)
        return std::nullopt;
    return std::move(reading->contacts);
}
