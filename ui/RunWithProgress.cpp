#include "ui/RunWithProgress.h"

#include "ui/FormProgress.h"
#include "ui/PathText.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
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

/// Carries the run's place from the worker to the window. Only the latest
/// place is kept and at most one delivery waits in the window's queue: a
/// fast run never floods the window with places it has no time to show.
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
            place = std::move(latest_);
            delivering_ = false;
        }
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
