#pragma once

// The outside services this build talks to: one interface each (PushService, GamesPlatformService,
// EventSink, ShareSheet, Vibrator), reached through its Current(). Each build registers its own in
// one function (desktop/BuildServices.cpp, browser/BuildServices.cpp); a real service replaces one
// with one new implementation and one line there.
namespace PlatformServices {
// Registers the build's services and this folder's process reset, once; every Current() and the
// local stand-ins' accessors call it first.
void EnsureRegistered();
// Every process state of this folder back to its start: the build's services in force again, the
// stand-ins closed and set back, no toast, banner or rumble.
void Reset();
} // namespace PlatformServices

// Defined once per build: registers the build's implementation of every service.
void RegisterBuildServices();
