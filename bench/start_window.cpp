// How long the window takes from the start of the process to its first paint, beside a bare Qt
// Widgets window of the same size: benchmark equipment, not part of the product, never a test.
//   arranque_ventana ventana   the program's start: its application set-up, then TMForm
//   arranque_ventana vacia     QApplication and an empty QWidget of TMForm's size
// Prints the milliseconds from main() to the end of the first paint; bench/start reads them,
// and the peak memory from the system, under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "gui/application_setup.hpp"
#include "gui/tm_form.hpp"
#include "platform/gui/font_configuration.hpp"
#include "platform/memory_reuse.hpp"

namespace {

// Ends the program once the window's first paint has been flushed to the screen.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The paint and the flush to the screen end before the event loop runs this.
            QTimer::singleShot(0, [this] {
                std::printf("%.2f\n", double(clock_.nsecsElapsed()) / 1e6);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const QElapsedTimer& clock_;
    bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    const bool bare = argc > 1 && std::strcmp(argv[1], "vacia") == 0;
    // The program's start does what main() does before its window, in the same order.
    std::optional<quimbo::platform::FontConfigurationReading> fontConfiguration;
    if (!bare) {
        quimbo::platform::keepLargeBlocksForReuse();
        fontConfiguration.emplace();
    }
    QApplication application(argc, argv);
    std::unique_ptr<QWidget> window;
    if (bare) {
        window = std::make_unique<QWidget>();
        window->setFixedSize(632, 266);
    } else {
        quimbo::gui::prepareApplication(application);
        fontConfiguration->wait();
        window = std::make_unique<quimbo::gui::TMForm>(QStringList{},
                                                       quimbo::gui::FormPlaces::fromPlatform());
    }
    FirstPaint firstPaint(clock);
    window->installEventFilter(&firstPaint);
    window->show();
    return QApplication::exec();
}
