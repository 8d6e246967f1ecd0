/*
 * Holds the help window's wording as data: two functions each fill a complete LangTable, one
 * Korean and one English, and a constant map files them under "ko" and "en". The window reads the
 * table for its current language through texts(). Both tables take the promoted apps from one
 * shared function, and the version and licence location from constants, so those parts can't
 * differ between languages. The rest is written out twice and has to be kept in step by hand.
 */
#include "help/help_text.h"

#include "core/app_info.h"
#include "help/links.h"

namespace pimbrel {

namespace {

// The same two apps, in the same order, in both languages.
std::vector<PromotedApp> promoted_apps()
{
    // The order decides the place in the banner: build_support puts the first app at the left end
    // and the second at the right, and would leave out a third. If an image can't be read, the
    // entry shows just its store button.
    return {
        {"Quendle", QUENDLE_STORE_URL, "qr-quendle.png"},
        {"Brisomi", BRISOMI_STORE_URL, "qr-brisomi.png"},
    };
}

// Sections and rows are filled by position (title, note, rows; key, description), so two swapped
// strings still compile and show up in each other's place.
LangTable korean()
{
    // The named fields must keep LangTable's order to compile, and a string left out stays empty
    // without an error. The std::string around the first literal lets + join it to a plain
    // character pointer such as LICENCE_FILE.
    return {
        .window = "도움말",
        .title = "사용법",
        .subtitle = std::string("0 ~ 99분 Pimbrel   v") + APP_VERSION,
        .close = "닫기",
        .hint = "Esc 로 닫기",
        .licence = std::string("Qt 6 © The Qt Company · LGPL-3 · 라이선스 전문: ") + LICENCE_FILE,
        .toggle = "English",
        .sections =
            {
                {"시작 · 정지",
                 "실수로 눌리지 않도록 Ctrl을 함께 누릅니다",
                 {
                     {"Ctrl + 좌클릭", "시작 / 일시정지"},
                     {"Ctrl + 우클릭", "리셋"},
                     {"그냥 클릭", "아무 동작 안 함 (안내만 표시)"},
                     {"Space  /  R", "시작·일시정지  /  리셋"},
                 }},
                {"시간 설정",
                 "0 ~ 99분",
                 {
                     {"마우스 휠", "1분씩 조절"},
                     {"Shift + 휠", "10분씩 조절"},
                     {"숫자키 0~9", "두 자리 직접 입력"},
                     {"Backspace", "입력한 숫자 지우기"},
                 }},
                {"창 · 소리 · 투명도",
                 "",
                 {
                     {"다이얼 드래그", "창 이동"},
                     {"HIDE  /  Esc", "트레이로 숨기기"},
                     {"Ctrl + 휠", "투명도 조절 (30~100%)"},
                     {"[  /  ]", "투명도 낮추기 / 높이기"},
                     {"M", "알람 소리 켜기 / 끄기"},
                     {"T", "항상 위 토글"},
                 }},
                {"트레이 아이콘",
                 "남은 시간이 숫자와 빨간 원호로 표시됩니다",
                 {
                     {"더블클릭", "창 보이기 / 숨기기"},
                     {"우클릭", "메뉴 (시작 · 리셋 · 투명도 · 종료)"},
                 }},
            },
        .support =
            {
                .title = "만든 사람 응원하기",
                .intro = "이 도구가 도움이 되셨다면, 개발자를 위해 아래 두 앱을 휴대폰에 설치하고 즐겨 주세요. "
                         "큰 힘이 됩니다.",
                .apps = promoted_apps(),
                .store = "Google Play",
                .qr = "QR 코드: ",
                .share = "앱이 만족스러우면 앱의 공유 기능으로 주위 분들께 전해 주시면 참으로 감사하겠습니다.",
                .note = "여력이 되면 아이폰 사용자를 위해서도 만들어 보겠습니다.",
            },
    };
}

// A row added here needs its twin at the same place in korean().
LangTable english()
{
    // The toggle names the other language in its own script. The qr text ends in a space because
    // app_entry appends the app's name directly, giving "QR code: Quendle".
    return {
        .window = "Help",
        .title = "How to use",
        .subtitle = std::string("0 – 99 minute Pimbrel   v") + APP_VERSION,
        .close = "Close",
        .hint = "Press Esc to close",
        .licence = std::string("Qt 6 © The Qt Company · LGPL-3 · licence texts: ") + LICENCE_FILE,
        .toggle = "한국어",
        .sections =
            {
                {"Start · Stop",
                 "Hold Ctrl so it can't be clicked by accident",
                 {
                     {"Ctrl + Left click", "Start / Pause"},
                     {"Ctrl + Right click", "Reset"},
                     {"Plain click", "Does nothing (shows a hint)"},
                     {"Space  /  R", "Start·Pause  /  Reset"},
                 }},
                {"Set the time",
                 "0 – 99 min",
                 {
                     {"Mouse wheel", "1 minute steps"},
                     {"Shift + wheel", "10 minute steps"},
                     {"Number keys 0–9", "Type two digits"},
                     {"Backspace", "Delete a typed digit"},
                 }},
                {"Window · Sound · Opacity",
                 "",
                 {
                     {"Drag the dial", "Move the window"},
                     {"HIDE  /  Esc", "Hide to tray"},
                     {"Ctrl + wheel", "Opacity (30–100%)"},
                     {"[  /  ]", "Less / more opaque"},
                     {"M", "Alarm sound on / off"},
                     {"T", "Always on top"},
                 }},
                {"Tray icon",
                 "Shows the time left as a number and a red arc",
                 {
                     {"Double click", "Show / hide the window"},
                     {"Right click", "Menu (start · reset · opacity · quit)"},
                 }},
            },
        .support =
            {
                .title = "Support the developer",
                .intro = "If this tool helped you, please install these two apps on your phone and enjoy them. "
                         "It means a lot.",
                .apps = promoted_apps(),
                .store = "Google Play",
                .qr = "QR code: ",
                .share = "If you enjoy them, I would be truly grateful if you passed them on with the share "
                         "button in the app.",
                .note = "If I get the chance, I'd like to build iPhone versions too.",
            },
    };
}

} // namespace

// Filled during static initialisation, so another file's global initialiser must not rely on it.
// texts() looks up with at(), which throws for a key other than these two.
const std::map<std::string, LangTable> HELP_TEXT{{"ko", korean()}, {"en", english()}};

} // namespace pimbrel
