#pragma once

#include <string>

namespace pimbrel {

class PimbrelUI;

// Placeholder until the tray work lands.
class TrayIcon
{
public:
    explicit TrayIcon(PimbrelUI& app) : _app(app) {}
    void start() {}
    void stop() {}
    void update(const std::string&, double, bool, const std::string&) {}

private:
    PimbrelUI& _app;
};

} // namespace pimbrel
