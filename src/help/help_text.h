#pragma once

#include <map>
#include <string>
#include <vector>

namespace pimbrel {

// A control and what it does, as one line of a help section.
struct HelpRow
{
    std::string key;
    std::string desc;
};

struct HelpSection
{
    std::string title;
    std::string note; // empty: not shown
    std::vector<HelpRow> rows;
};

// One of the maker's phone apps promoted in the support banner.
struct PromotedApp
{
    std::string name;
    std::string url;
    std::string qr_file; // in assets/
};

struct SupportText
{
    std::string title;
    std::string intro;
    std::vector<PromotedApp> apps;
    std::string store;
    std::string qr; // a QR code's name for a screen reader, before the app's
    std::string share;
    std::string note;
};

// Every word of the help window in one language.
struct LangTable
{
    std::string window;
    std::string title;
    std::string subtitle;
    std::string close;
    std::string hint;
    std::string licence; // Qt's notice and where the licence texts are
    std::string toggle;
    std::vector<HelpSection> sections;
    SupportText support;
};

// "ko" and "en"; built once at start-up and never changed.
extern const std::map<std::string, LangTable> HELP_TEXT;

} // namespace pimbrel
