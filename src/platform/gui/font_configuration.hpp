#pragma once

// The system's font configuration, read on a thread of its own while the window toolkit starts.
// On Linux, fontconfig parses its configuration files and loads its caches the first time a text
// is drawn, which would hold up the window's first paint; elsewhere there is nothing to read.

#include <thread>

namespace quimbo::platform {

// Starts reading the font configuration when made, before the application object exists.
class FontConfigurationReading {
  public:
    FontConfigurationReading();
    ~FontConfigurationReading() { wait(); }
    FontConfigurationReading(const FontConfigurationReading&) = delete;
    FontConfigurationReading& operator=(const FontConfigurationReading&) = delete;

    // Waits for the reading to end; called before the first font is chosen, and in any case
    // before the application object goes, which releases the configuration.
    void wait() {
        if (reader_.joinable()) {
            reader_.join();
        }
    }

  private:
    std::thread reader_;
};

}  // namespace quimbo::platform
