#include "ui/RunWithProgress.h"

#include "ui/FormProgress.h"
#include "ui/PathText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace quillory {

namespace {

enum class TStage { Copy, Convert };

/// Where the run is, as the worker last told.
struct TRunPlace {
    TStage Stage = TStage::Copy;
    std::string Item;
    std::size_t Done = 0;
    std::size_t Total = 0;
};

/// How often the window shows a new place of the same stage: each place
/// changes its texts and bar, and a screen reader hears of every change.
constexpr qint64 kShowEveryMs = 500;

/// Carries the run's place from the worker to the window. Only the latest
/// place is kept and at most one delivery waits in the window's queue: a
/// fast run never floods the window, nor a screen reader listening to it,
/// with places that nobody can take in. A new stage shows at once, any
/// other place at most every kShowEveryMs.
class TPlaceRelay {
public:
    explicit TPlaceRelay(TfrmProgress& window) : window_(window) {}

    /// On the worker's thread.
    void Put(TRunPlace place)
    {
        {
            const std::lock_guard lock(mutex_);
            latest_ = std::move(place);
            if (std::exchange(delivering_, true))
                return;
        }
        QMetaObject::invokeMethod(&window_, [this] { Deliver(); }, Qt::QueuedConnection);
    }

private:
    void Deliver()
    {
        TRunPlace place;
        {
            const std::lock_guard lock(mutex_);
            const bool newStage = !shownStage_ || latest_.Stage != *shownStage_;
            const qint64 wait = newStage ? 0 : kShowEveryMs - sinceShown_.elapsed();
            if (wait > 0) {
                // The place is still due; later places replace it meanwhile.
                QTimer::singleShot(static_cast<int>(wait), &window_, [this] { Deliver(); });
                return;
            }
            place = std::move(latest_);
            delivering_ = false;
        }
        shownStage_ = place.Stage;
        sinceShown_.start();
        try {
            if (place.Stage == TStage::Copy)
                window_.ShowCopying(PathText(place.Item), place.Done, place.Total);
            else
                window_.ShowConverting(PathText(place.Item), place.Done, place.Total);
        } catch (const std::exception&) {
            // A place that cannot be shown is skipped: the next one will do.
        }
    }

    TfrmProgress& window_;
    std::mutex mutex_;
    TRunPlace latest_;
    bool delivering_ = false;
    // The window's thread only.
    std::optional<TStage> shownStage_;
    QElapsedTimer sinceShown_;
};

} // namespace

TRunResult RunWithProgress(const TEffectSettings& settings, const TScriptTexts& scripts, QWidget& owner)
{
    // The run reads its own copy: the caller's may change while it goes.
    const TEffectSettings runSettings = settings;
    TfrmProgress window(&owner);
    window.setWindowModality(Qt::WindowModal);
    TPlaceRelay relay(window);
    std::atomic<bool> cancelled = false;
    QObject::connect(&window, &TfrmProgress::CancelRequested, &window, [&cancelled] { cancelled = true; });

    const auto report = [&](TStage stage, const std::string& item, std::size_t done, std::size_t total) {
        if (cancelled)
            return false;
        relay.Put({stage, item, done, total});
        return true;
    };
    TRunObserver observer;
    observer.OnCopyProgress = [&report](const std::string& file, std::size_t done, std::size_t total) {
        return report(TStage::Copy, file, done, total);
    };
    observer.OnPage = [&report](const std::string& page, std::size_t done, std::size_t total) {
        return report(TStage::Convert, page, done, total);
    };
    TRunResult result;
    std::exception_ptr failure;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            result = RunConversion(runSettings, runSettings.SourceDir, runSettings.DestDir, scripts, observer);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    bool ended = false;
    QObject::connect(worker.get(), &QThread::finished, &window, [&] {
        ended = true;
        window.accept();
    });
    worker->start();
    window.exec();
    // The window also closes when the application is told to quit: the run
    // is stopped, and waited for, all the same.
    if (!ended) {
        cancelled = true;
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    worker->wait();

    if (failure)
        std::rethrow_exception(failure);
    return result;
}

} // namespace quillory
