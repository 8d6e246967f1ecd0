#pragma once

// Stands in for the web browser: records the addresses the program asks to
// open, for as long as it lives.
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace pimbrel::test {

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    // Takes the addresses opened since the last call.
    QStringList take() { return std::exchange(opened_, {}); }

public slots:
    void open(const QUrl& url) { opened_ << url.toString(); }

private:
    QStringList opened_;
};

} // namespace pimbrel::test
