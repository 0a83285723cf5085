/*
 * Holds the single options object, built with its defaults on first use.
 */
#include "Scenes/AxLaunchOptions.h"

AxLaunchOptions& AxLaunchOptions::current() {
    static AxLaunchOptions options;
    return options;
}
