// Host services: links, lifecycle and the application object.
//
// The Host records every link the game asks to open, tells the observers, and passes it to a
// pluggable handler: the desktop host opens http and https links with the system's browser
// (never through a shell); headless, nothing opens.
//
// Application is the base of the game's application object. The platform calls the lifecycle
// methods: applicationDidFinishLaunching at start-up, applicationDidEnterBackground and
// applicationWillEnterForeground around a stay in the background.
//
//     class AppDelegate : public eng::Application {
//         bool applicationDidFinishLaunching() override;
//         void applicationDidEnterBackground() override;
//         void applicationWillEnterForeground() override;
//     };
//     AppDelegate app;     // the one application object
//     app.run();           // calls applicationDidFinishLaunching
//
// Lifetime rule: the application object is owned by the platform code that creates it;
// Application::instance() points at it while it lives.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Host {
public:
    using UrlHandler = std::function<void(const std::string&)>;

    /// The most recent links kept by openedURLs(); observers see every one.
    static constexpr std::size_t kKeptURLs = 8;

    /// Records the link, tells the observers and hands it to the handler, if any.
    void openURL(const std::string& text);
    /// The last kKeptURLs links opened, oldest first. Bounded because a scene may open a link on
    /// every visit (the scan's ad request) and a long session must not grow without end.
    const std::vector<std::string>& openedURLs() const { return urls_; }
    /// Installs the platform's link opener (empty: none).
    void setUrlHandler(UrlHandler handler) { urlHandler_ = std::move(handler); }
    void clear() { urls_.clear(); }

private:
    std::vector<std::string> urls_;
    UrlHandler urlHandler_;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application object alive now, or null.
    static Application* instance();

    /// Start-up: build the first scene. Returns false when the game cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background.
    virtual void applicationDidEnterBackground() = 0;
    /// The app came back.
    virtual void applicationWillEnterForeground() = 0;

    /// Runs start-up; returns its result.
    bool run() { return applicationDidFinishLaunching(); }
};

} // namespace eng
