/* A real click through KWin's fake-input protocol, for the Plasma test:
 * XTEST input reaches XWayland directly and KWin never sees it.
 *   fake_input X Y    a click of the first button at X Y on the desktop */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wayland-client.h>
#include "fake-input-client.h"

#define BTN_LEFT 0x110

static struct org_kde_kwin_fake_input* input;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0)
        input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, version < 4 ? version : 4);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener listener = {global, global_remove};

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: fake_input X Y\n");
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "fake_input: no Wayland display\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &listener, NULL);
    wl_display_roundtrip(display);
    if (input == NULL) {
        fprintf(stderr, "fake_input: the compositor offers no fake input\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(input, "Pimbrel tests", "a click of the end-to-end test");
    org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_int(atoi(argv[1])),
                                                    wl_fixed_from_int(atoi(argv[2])));
    wl_display_roundtrip(display);
    /* The button is held down a moment, as a user's is. */
    usleep(30000);
    org_kde_kwin_fake_input_button(input, BTN_LEFT, 1);
    wl_display_roundtrip(display);
    usleep(30000);
    org_kde_kwin_fake_input_button(input, BTN_LEFT, 0);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
