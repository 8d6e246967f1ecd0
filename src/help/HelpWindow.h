#pragma once

#include "help/help_text.h"

#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <vector>

class QFont;
class QVBoxLayout;

namespace pimbrel {

// The bilingual help pop-up opened beside the dial: the controls in four
// sections, a banner for the maker's phone apps and a footer. It sizes
// itself to its content and is placed once, when it opens.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* BG = "#1a1a1a";
    static constexpr const char* CARD = "#242424";
    static constexpr const char* FG_TITLE = "#ffffff";
    static constexpr const char* FG_KEY = "#e8565c";
    static constexpr const char* FG_VAL = "#d8d8d8";
    static constexpr const char* FG_DIM = "#8a8a8a";
    static constexpr const char* FG_LINK = "#6fa8ff";
    static constexpr const char* FG_LINK_HOVER = "#a8ccff";
    static constexpr const char* LINE = "#383838";
    static constexpr const char* FG_NOTE = "#a5a5a5";
    static constexpr const char* SUPPORT_BG = "#1f2320";
    static constexpr const char* STORE_BG = "#2b6a4b";
    static constexpr const char* STORE_BG_HOVER = "#357f5a";
    static constexpr const char* SUPPORT_FG = "#c3c8c3";
    static constexpr int QR_PX = 120;
    static constexpr int QR_EDGE_MODULES = 39;

    // Builds the window in `lang` ("ko" or "en") at the screen's DPI
    // `scale`, places it beside the dial window `dial` and focuses it. The
    // QR images are read from `assets_dir`.
    HelpWindow(const std::string& lang, double scale, const std::string& assets_dir, QWidget* dial);

    const LangTable& texts() const { return HELP_TEXT.at(lang_); }
    const std::string& lang() const { return lang_; }
    void toggle_lang();
    // Builds the content anew at the DPI `scale` and places the window
    // beside `dial` again, as a window opened now at that scale would be.
    void rescale(double scale, const QWidget& dial);

    // A length in screen units as whole pixels.
    int screen_px(double n) const { return static_cast<int>(n * scale_); }
    QFont scaled_font(double px, bool bold = false) const;
    // Lets the keyboard reach `control` with Tab, in the order the controls
    // are made, and shows it with a ring while it has the focus; a mouse
    // click leaves the focus where it was.
    void make_focusable(QWidget* control) const;
    // Gives the first control the focus, as Tab from the window would.
    void focus_first();

    void build();
    QWidget* build_section(QWidget* parent, const std::string& title, const std::string& note,
                           const std::vector<HelpRow>& rows);
    void build_footer(QWidget* parent);
    void open_site();
    static void open_url(const std::string& url);
    void place_beside(const QWidget& dial);
    // Where a window of `size` goes beside a dial at `dial` of side
    // `dial_size`: right of it, else left, centred on it, kept inside the
    // `screen` with `chrome` above for the title bar and `reserve` below for
    // the taskbar.
    static QPoint beside(QSize size, QRect screen, QPoint dial, int dial_size, int gap, int chrome, int reserve);

    void build_support(QWidget* parent, int content_w);
    int qr_display_px() const;
    QWidget* app_entry(QWidget* parent, const std::string& name, const std::string& store, const std::string& url,
                       const std::string& qr_file);
    std::optional<QPixmap> qr_photo(const std::string& filename, int size);
    void store_button(QWidget* parent, const std::string& name, const std::string& store, const std::string& url);

    // The current build's content and the images it shows.
    QWidget* content() const { return content_; }
    const std::vector<QPixmap>& qr_images() const { return qr_images_; }
    // The wrap width the banner's texts were first given.
    int first_wrap_width() const { return first_wrap_; }

signals:
    // The user switched the language; the window already shows it.
    void languageChanged(const QString& lang);
    // The user asked to close it: Close, Esc or the title bar.
    void closeRequested();

protected:
    // Drops the current content, keeping the focus in the window, and
    // builds it again.
    void rebuild();
    // Sized to the content, or, where that is taller than the room on the
    // screen, to the room, with the middle scrolling.
    void apply_size();
    QSize scroll_body(QSize natural);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double scale_;
    std::string assets_dir_;
    std::string lang_;
    std::vector<QPixmap> qr_images_;
    QVBoxLayout* frame_ = nullptr;
    QPointer<QWidget> content_;
    int first_wrap_ = 0;
    QSize room_; // the most the window may take on its screen; none before it is placed
};

} // namespace pimbrel
