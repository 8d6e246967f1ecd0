#include "help/HelpWindow.h"

#include "core/app_info.h"
#include "help/FocusRing.h"
#include "help/LinkAccessible.h"
#include "help/PointerHooks.h"
#include "help/to_qstring.h"
#include "help/links.h"
#include "help/style.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace pimbrel {

namespace {

constexpr const char* FONT_FAMILY = "Malgun Gothic";
// Where the Windows family is missing, a Korean-capable font takes its
// place for the whole text, rather than Hangul alone falling back.
const QStringList KOREAN_FONTS{QStringLiteral("Noto Sans CJK KR"), QStringLiteral("NanumGothic"),
                               QStringLiteral("Noto Sans KR")};

// The static's initialiser runs once per process, so later windows do not insert the substitutions
// again. It needs the application object to exist, as the font database does.
void ensure_korean_font()
{
    static const bool done = [] {
        const QString family = QString::fromUtf8(FONT_FAMILY);
        if (!QFontDatabase::hasFamily(family))
            QFont::insertSubstitutions(family, KOREAN_FONTS);
        return true;
    }();
    (void)done;
}

QLabel* label(QWidget* parent, const QString& text, const char* bg, const char* fg, const QFont& font)
{
    auto* l = new QLabel(text, parent);
    style::set_colors(l, bg, fg);
    l->setFont(font);
    return l;
}

QWidget* box(QWidget* parent, const char* bg)
{
    auto* w = new QWidget(parent);
    style::set_colors(w, bg);
    return w;
}

} // namespace

HelpWindow::HelpWindow(const std::string& lang, double scale, const std::string& assets_dir, QWidget* dial)
    : QWidget(dial, Qt::Window | Qt::WindowStaysOnTopHint)
    , scale_(scale)
    , assets_dir_(assets_dir)
    , lang_(lang)
{
    install_link_accessibility();
    ensure_korean_font();
    style::set_colors(this, BG);
    // The window holds the focus only while its content is built anew; Tab
    // goes from control to control, never to the window itself.
    setFocusPolicy(Qt::NoFocus);
    frame_ = new QVBoxLayout(this);
    frame_->setContentsMargins(0, 0, 0, 0);
    // Sized to its content, and not resizable by the user.
    frame_->setSizeConstraint(QLayout::SetFixedSize);
    build();
    frame_->activate();
    place_beside(*dial);
    show();
    raise();
    activateWindow();
    focus_first();
}

void HelpWindow::focus_first()
{
    // The language button comes first in the reading order.
    if (auto* button = content_->findChild<QPushButton*>(QStringLiteral("lang_button")))
        button->setFocus(Qt::TabFocusReason);
}

QFont HelpWindow::scaled_font(double px, bool bold) const
{
    QFont font(QString::fromUtf8(FONT_FAMILY));
    font.setPixelSize(std::max(1, screen_px(px)));
    font.setBold(bold);
    return font;
}

void HelpWindow::make_focusable(QWidget* control) const
{
    control->setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(control, QColor(QString::fromUtf8(FG_LINK_HOVER)), std::max(1, screen_px(2)));
}

void HelpWindow::toggle_lang()
{
    lang_ = lang_ == "ko" ? "en" : "ko";
    emit languageChanged(QString::fromStdString(lang_));
    rebuild();
    apply_size();
}

void HelpWindow::rescale(double scale, const QWidget& dial)
{
    // An unchanged scale returns before the placing too, so a window the user has moved stays
    // where it is.
    if (scale == scale_)
        return;
    scale_ = scale;
    rebuild();
    place_beside(dial);
}

void HelpWindow::rebuild()
{
    // The old content may hold the button whose click runs this: it goes
    // once the click has been handled.
    if (content_) {
        // Keep the focus in this window, away from the content that goes.
        setFocus(Qt::OtherFocusReason);
        content_->hide();
        frame_->removeWidget(content_);
        content_->deleteLater();
    }
    build();
    // The focus that was in the window goes to the first control, the
    // language button that may have been pressed, built anew.
    if (focusWidget() == this)
        focus_first();
}

void HelpWindow::build()
{
    const LangTable& t = texts();
    qr_images_.clear();
    setWindowTitle(QString::fromUtf8(APP_NAME) + QStringLiteral(" \u2014 ") + to_qstring(t.window));

    QWidget* outer = box(this, BG);
    content_ = outer;
    frame_->addWidget(outer);
    auto* stack = new QVBoxLayout(outer);
    stack->setContentsMargins(screen_px(18), screen_px(14), screen_px(18), screen_px(14));
    stack->setSpacing(0);

    // Header: heading and subtitle on the left, language button top right.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    auto* title_block = new QVBoxLayout;
    title_block->setSpacing(screen_px(2));
    QLabel* heading = label(outer, to_qstring(t.title), BG, FG_TITLE, scaled_font(18, true));
    heading->setObjectName(QStringLiteral("heading"));
    QLabel* subtitle = label(outer, to_qstring(t.subtitle), BG, FG_NOTE, scaled_font(11));
    subtitle->setObjectName(QStringLiteral("subtitle"));
    title_block->addWidget(heading);
    title_block->addWidget(subtitle);
    header->addLayout(title_block);
    header->setAlignment(title_block, Qt::AlignLeft | Qt::AlignVCenter);
    header->addStretch(1);
    auto* toggle = new QPushButton(to_qstring(t.toggle), outer);
    toggle->setObjectName(QStringLiteral("lang_button"));
    toggle->setStyleSheet(style::flat_button(CARD, FG_VAL, screen_px(13), screen_px(4)));
    toggle->setFont(scaled_font(11, true));
    toggle->setCursor(Qt::PointingHandCursor);
    // Enter presses it too, as Space does.
    toggle->setAutoDefault(true);
    make_focusable(toggle);
    connect(toggle, &QPushButton::clicked, this, [this] { toggle_lang(); });
    header->addWidget(toggle, 0, Qt::AlignRight | Qt::AlignTop);
    stack->addLayout(header);
    stack->addSpacing(screen_px(10));

    // Body: the sections in two columns of one width, that of the wider.
    QWidget* body = box(outer, BG);
    body->setObjectName(QStringLiteral("body"));
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, screen_px(10));
    grid->setHorizontalSpacing(screen_px(12));
    grid->setVerticalSpacing(screen_px(10));
    std::vector<QWidget*> sections;
    for (size_t i = 0; i < t.sections.size(); ++i) {
        const HelpSection& s = t.sections[i];
        QWidget* section = build_section(body, s.title, s.note, s.rows);
        section->setObjectName(QStringLiteral("section%1").arg(i));
        grid->addWidget(section, static_cast<int>(i / 2), static_cast<int>(i % 2));
        sections.push_back(section);
    }
    int column_w = 0;
    for (const QWidget* section : sections)
        column_w = std::max(column_w, section->sizeHint().width());
    for (int column = 0; column < 2; ++column) {
        grid->setColumnMinimumWidth(column, column_w);
        grid->setColumnStretch(column, 1);
    }
    stack->addWidget(body);
    grid->activate();
    const int content_w = body->sizeHint().width();

    build_support(outer, content_w);
    build_footer(outer);
    // Content added to a shown window stays hidden until shown; until then
    // the window would size itself to nothing and drop off the screen.
    outer->show();
}

QWidget* HelpWindow::build_section(QWidget* parent, const std::string& title, const std::string& note,
                                   const std::vector<HelpRow>& rows)
{
    QWidget* container = box(parent, BG);
    auto* column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(screen_px(4));

    auto* head = new QHBoxLayout;
    head->setSpacing(0);
    QWidget* bar = box(container, FG_KEY);
    bar->setFixedSize(screen_px(3), screen_px(12));
    head->addWidget(bar, 0, Qt::AlignVCenter);
    head->addSpacing(screen_px(7));
    QLabel* title_label = label(container, to_qstring(title), BG, FG_TITLE, scaled_font(13, true));
    title_label->setObjectName(QStringLiteral("section_title"));
    head->addWidget(title_label);
    if (!note.empty()) {
        head->addSpacing(screen_px(7));
        QLabel* note_label = label(container, to_qstring(note), BG, FG_NOTE, scaled_font(10));
        note_label->setObjectName(QStringLiteral("section_note"));
        head->addWidget(note_label);
    }
    head->addStretch(1);
    column->addLayout(head);

    // The card takes the rest of the cell, so cards side by side match.
    QWidget* card = box(container, CARD);
    card->setObjectName(QStringLiteral("card"));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(screen_px(11), screen_px(8), screen_px(11), screen_px(8));
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    grid->setColumnMinimumWidth(0, screen_px(118));
    // Spare room goes to the right, leaving the rows at the top left.
    grid->setColumnStretch(2, 1);
    const int pad = screen_px(2);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i);
        QLabel* key = label(card, to_qstring(rows[i].key), CARD, FG_KEY, scaled_font(12, true));
        key->setObjectName(QStringLiteral("key"));
        key->setContentsMargins(0, pad, 0, pad);
        grid->addWidget(key, r, 0, Qt::AlignRight | Qt::AlignVCenter);
        QLabel* desc = label(card, to_qstring(rows[i].desc), CARD, FG_VAL, scaled_font(12));
        desc->setObjectName(QStringLiteral("desc"));
        desc->setContentsMargins(screen_px(12), pad, 0, pad);
        grid->addWidget(desc, r, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    grid->setRowStretch(static_cast<int>(rows.size()), 1);
    column->addWidget(card, 1);
    return container;
}

void HelpWindow::build_footer(QWidget* parent)
{
    auto* stack = static_cast<QVBoxLayout*>(parent->layout());
    stack->addSpacing(screen_px(14));
    QWidget* line = box(parent, LINE);
    line->setObjectName(QStringLiteral("separator"));
    line->setFixedHeight(1);
    stack->addWidget(line);
    stack->addSpacing(screen_px(10));

    QWidget* bar = box(parent, BG);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QLabel* site = label(bar, QString::fromUtf8(APP_URL), BG, FG_LINK, scaled_font(12, true));
    site->setObjectName(QStringLiteral("site_link"));
    site->setCursor(Qt::PointingHandCursor);
    make_focusable(site);
    PointerHooks::attach(site,
                         {
                             .on_press = [this] { open_site(); },
                             .on_enter = [site] { style::set_colors(site, BG, FG_LINK_HOVER); },
                             .on_leave = [site] { style::set_colors(site, BG, FG_LINK); },
                         });
    row->addWidget(site, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
    auto* close = new QPushButton(to_qstring(texts().close), bar);
    close->setObjectName(QStringLiteral("close_button"));
    close->setStyleSheet(style::flat_button(CARD, FG_VAL, screen_px(18), screen_px(6)));
    close->setFont(scaled_font(12, true));
    close->setCursor(Qt::PointingHandCursor);
    close->setAutoDefault(true);
    make_focusable(close);
    connect(close, &QPushButton::clicked, this, [this] { emit closeRequested(); });
    row->addWidget(close, 0, Qt::AlignRight | Qt::AlignVCenter);
    stack->addWidget(bar);

    stack->addSpacing(screen_px(8));
    QLabel* notice =
        label(parent, QString::fromUtf8(APP_COPYRIGHT) + QStringLiteral(" \u00b7 ") + to_qstring(texts().hint), BG,
              FG_DIM, scaled_font(10));
    notice->setObjectName(QStringLiteral("notice"));
    stack->addWidget(notice);
    // The LGPL asks a program that shows its own notice to show Qt's too.
    stack->addSpacing(screen_px(2));
    QLabel* licence = label(parent, to_qstring(texts().licence), BG, FG_DIM, scaled_font(10));
    licence->setObjectName(QStringLiteral("licence"));
    stack->addWidget(licence);
}

void HelpWindow::open_site() { open_url(APP_URL); }

void HelpWindow::open_url(const std::string& url)
{
    // No browser, or one that fails: nothing to tell anyone.
    (void)QDesktopServices::openUrl(QUrl(to_qstring(url)));
}

// Ignoring the event keeps Qt from hiding the window, so the title bar's button does nothing
// visible until the receiver of closeRequested acts.
void HelpWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit closeRequested();
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc gets here from a focused control too, since Qt passes a key that a child ignores up to
    // its parent. The other keys go to the base class.
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace pimbrel
