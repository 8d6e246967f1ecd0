// The support banner: the maker's two phone apps, each with a QR code and a
// store button, and a few lines of text between them.
#include "help/HelpWindow.h"

#include "help/PointerHooks.h"
#include "help/to_qstring.h"
#include "help/WrapLabel.h"
#include "help/style.h"

#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace pimbrel {

namespace {

// Least wrap width of the banner's text before scaling; len() is applied where it is used.
constexpr int MIN_WRAP = 150;

// Whole pixels per QR module for a requested edge, an exact half going to
// the even neighbour; never below 2 so a module stays visible.
int pixels_per_module(int size)
{
    // By default nearbyint takes halves to even: 2.5 gives 2 and 3.5 gives 4. A quotient of 0.8
    // rounds to 1 and is then lifted to 2.
    const int k = static_cast<int>(std::nearbyint(static_cast<double>(size) / HelpWindow::QR_EDGE_MODULES));
    return std::max(2, k);
}

} // namespace

void HelpWindow::build_support(QWidget* parent, int content_w)
{
    const SupportText& s = texts().support;

    QWidget* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("support"));
    style::set_colors(card, SUPPORT_BG);
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(screen_px(14), screen_px(11), screen_px(14), screen_px(11));
    stack->setSpacing(0);

    auto* head = new QHBoxLayout;
    head->setSpacing(0);
    auto* heart = new QLabel(QStringLiteral("\u2665"), card);
    style::set_colors(heart, SUPPORT_BG, FG_KEY);
    heart->setFont(scaled_font(13, true));
    head->addWidget(heart);
    head->addSpacing(screen_px(6));
    auto* title = new QLabel(to_qstring(s.title), card);
    title->setObjectName(QStringLiteral("support_title"));
    style::set_colors(title, SUPPORT_BG, FG_TITLE);
    title->setFont(scaled_font(13, true));
    head->addWidget(title);
    head->addStretch(1);
    stack->addLayout(head);
    stack->addSpacing(screen_px(8));

    // QR codes at both ends, the text between them: a square code in the
    // middle would leave awkward space around it.
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    QWidget* ends[2] = {nullptr, nullptr};
    for (size_t i = 0; i < std::min<size_t>(2, s.apps.size()); ++i) {
        const PromotedApp& app = s.apps[i];
        ends[i] = app_entry(card, app.name, s.store, app.url, app.qr_file);
        ends[i]->setObjectName(QStringLiteral("app%1").arg(i));
    }

    QWidget* lines = new QWidget(card);
    lines->setObjectName(QStringLiteral("support_lines"));
    style::set_colors(lines, SUPPORT_BG);
    auto* text = new QVBoxLayout(lines);
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(0);
    const int floor = screen_px(MIN_WRAP);
    const int text_w = std::max(floor, content_w - 2 * screen_px(14) - 2 * qr_display_px() - 2 * screen_px(18));
    first_wrap_ = text_w;
    struct Line
    {
        const std::string& text;
        const char* fg;
        int font_px;
        int gap;
        const char* name;
    };
    const Line entries[] = {
        {s.intro, FG_VAL, 12, 0, "intro"},
        {s.share, SUPPORT_FG, 11, 10, "share"},
        {s.note, SUPPORT_FG, 11, 5, "note"},
    };
    for (const Line& line : entries) {
        if (line.gap > 0)
            text->addSpacing(screen_px(line.gap));
        auto* l = new WrapLabel(to_qstring(line.text), text_w, floor, lines);
        l->setObjectName(QString::fromUtf8(line.name));
        style::set_colors(l, SUPPORT_BG, line.fg);
        l->setFont(scaled_font(line.font_px));
        text->addWidget(l);
    }
    text->addStretch(1);

    if (ends[0] != nullptr)
        row->addWidget(ends[0], 0, Qt::AlignLeft | Qt::AlignTop);
    row->addSpacing(screen_px(18));
    row->addWidget(lines, 1);
    row->addSpacing(screen_px(18));
    if (ends[1] != nullptr)
        row->addWidget(ends[1], 0, Qt::AlignRight | Qt::AlignTop);
    stack->addLayout(row);

    static_cast<QVBoxLayout*>(parent->layout())->addWidget(card);
}

int HelpWindow::qr_display_px() const { return pixels_per_module(screen_px(QR_PX)) * QR_EDGE_MODULES; }

QWidget* HelpWindow::app_entry(QWidget* parent, const std::string& name, const std::string& store,
                               const std::string& url, const std::string& qr_file)
{
    QWidget* column = new QWidget(parent);
    style::set_colors(column, SUPPORT_BG);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    if (const std::optional<QPixmap> image = qr_photo(qr_file, screen_px(QR_PX))) {
        auto* qr = new QLabel(column);
        qr->setObjectName(QStringLiteral("qr"));
        style::set_colors(qr, SUPPORT_BG);
        qr->setPixmap(*image);
        qr->setAccessibleName(to_qstring(texts().support.qr) + to_qstring(name));
        qr->setCursor(Qt::PointingHandCursor);
        // The store button beside it goes to the same address: one Tab stop
        // for the two.
        PointerHooks::attach(qr, {.on_press = [url] { open_url(url); }});
        stack->addWidget(qr);
        stack->addSpacing(screen_px(6));
    }
    store_button(column, name, store, url);
    stack->addStretch(1);
    return column;
}

std::optional<QPixmap> HelpWindow::qr_photo(const std::string& filename, int size)
{
    const int edge = pixels_per_module(size) * QR_EDGE_MODULES;
    // Read as PNG, without guessing, which would load every image plugin installed.
    QImageReader reader(QDir(QString::fromStdString(assets_dir_)).filePath(QString::fromStdString(filename)), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // Whole pixels per module and no smoothing keep every module sharp.
    const QImage scaled =
        image.convertToFormat(QImage::Format_RGB32).scaled(edge, edge, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPixmap pixmap = QPixmap::fromImage(scaled);
    if (pixmap.isNull())
        return std::nullopt;
    qr_images_.push_back(pixmap);
    return pixmap;
}

void HelpWindow::store_button(QWidget* parent, const std::string& name, const std::string& store,
                              const std::string& url)
{
    QWidget* button = new QWidget(parent);
    button->setObjectName(QStringLiteral("store_button"));
    style::set_colors(button, STORE_BG);
    button->setCursor(Qt::PointingHandCursor);
    // The arrow is only drawn: a reader would say "play button" for it.
    button->setAccessibleName(to_qstring(name) + QStringLiteral(", ") + to_qstring(store));
    make_focusable(button);
    auto* stack = new QVBoxLayout(button);
    stack->setContentsMargins(screen_px(14), screen_px(7), screen_px(14), screen_px(7));
    stack->setSpacing(0);

    struct Part
    {
        QString text;
        const char* fg;
        QFont font;
        const char* name;
    };
    const Part parts[] = {
        {to_qstring(name), "#ffffff", scaled_font(12, true), "store_name"},
        {QStringLiteral("\u25b6  ") + to_qstring(store), "#b5e0c4", scaled_font(10), "store_label"},
    };
    const QString spoken[] = {to_qstring(name), to_qstring(store)};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        const Part& part = parts[i];
        auto* l = new QLabel(part.text, button);
        l->setAccessibleName(spoken[i]);
        l->setObjectName(QString::fromUtf8(part.name));
        style::set_colors(l, STORE_BG, part.fg);
        // Unpainted, so the button's hover colour shows through.
        l->setAutoFillBackground(false);
        l->setFont(part.font);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        stack->addWidget(l);
    }

    // Qt sends no leave to the button while the pointer is over one of its
    // labels, so the button's own enter and leave cover the whole of it.
    PointerHooks::attach(button,
                         {
                             .on_press = [url] { open_url(url); },
                             .on_enter = [button] { style::set_colors(button, STORE_BG_HOVER); },
                             .on_leave = [button] { style::set_colors(button, STORE_BG); },
                         });
    static_cast<QVBoxLayout*>(parent->layout())->addWidget(button);
}

} // namespace pimbrel
