#include "app/PimbrelUI.h"

#include "app/platform.h"
#include "app/resources.h"
#include "core/Geometry.h"
#include "dial/DialWindow.h"
#include "help/HelpWindow.h"

namespace pimbrel {

std::string PimbrelUI::help_lang() const
{
    return session_.choices().help_lang.value_or(platform::default_help_lang());
}

bool PimbrelUI::help_open() const { return !help_.isNull(); }

void PimbrelUI::follow_help()
{
    if (!session_.view().help) {
        close_help();
        return;
    }
    if (help_) {
        help_->raise();
        help_->activateWindow();
        help_->setFocus(Qt::OtherFocusReason);
        return;
    }
    open_help();
}

void PimbrelUI::open_help()
{
    if (!window_)
        return;
    // Owned by the dial window, so it goes with it at the latest.
    auto* help = new HelpWindow(help_lang(), geometry_->dpi_scale, resource_path({"assets"}), window_.get());
    QObject::connect(help, &HelpWindow::languageChanged, help,
                     [this](const QString& lang) { set_help_lang(lang.toStdString()); });
    QObject::connect(help, &HelpWindow::closeRequested, help, [this] { execute(Command::CloseHelp); });
    help_ = help;
    keep_help_size();
    render();
}

void PimbrelUI::keep_help_size()
{
    QPointer<HelpWindow> help = help_;
    help_dpi_watch_ = platform::follow_dpi(*help, {[help](int) { return help ? help->size() : QSize(); }, {}});
}

void PimbrelUI::close_help()
{
    if (!help_)
        return;
    // Closed as far as the controller knows before the window goes; it is
    // freed after the event that asked for it (often its own button).
    HelpWindow* help = help_.data();
    help_.clear();
    help_dpi_watch_.reset();
    help->hide();
    help->deleteLater();
    // Window managers other than mutter give the focus to the desktop.
    if (window_ && window_->isVisible())
        window_->focus_later(0);
    render();
}

} // namespace pimbrel
