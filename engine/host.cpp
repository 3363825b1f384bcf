/*
 * Passes opened links on and tracks the current application object through a file-local pointer.
 */
#include "engine/host.h"

#include "engine/director.h"
#include "engine/observer.h"

namespace eng {

namespace {
Application* current = nullptr;
} // namespace

void Host::openURL(const std::string& text) {
    if (urls_.size() == kKeptURLs)
        urls_.erase(urls_.begin());
    urls_.push_back(text);
    Director::instance().notify([&](EngineObserver& o) { o.urlOpened(text); });
    if (urlHandler_)
        urlHandler_(text);
}

Application::Application() {
    current = this;
}

Application::~Application() {
    // A newer Application may have replaced the pointer, so destroying the older one must leave it
    // alone.
    if (current == this)
        current = nullptr;
}

Application* Application::instance() {
    return current;
}

} // namespace eng
