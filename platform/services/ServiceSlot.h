#pragma once
#include <memory>

#include "platform/services/PlatformServices.h"

// Where one outside service's implementation in force is kept: the build's own (RegisterBuildServices
// puts it there on first use) or one registered in its place, a real service or a test's fake.
// Main thread only.
template <class Service> class ServiceSlot {
  public:
    static Service& Current() {
        PlatformServices::EnsureRegistered();
        return *S().inForce;
    }
    // The build's own, in force until something replaces it: one the slot keeps, or a stand-in
    // that lives as long as the process.
    static void RegisterBuild(std::unique_ptr<Service> service) {
        S().ownedBuild = std::move(service);
        UseBuild(S().ownedBuild.get());
    }
    static void RegisterBuild(Service& service) {
        S().ownedBuild.reset();
        UseBuild(&service);
    }
    // Takes the place of the build's own until the process state is reset.
    static void Register(std::unique_ptr<Service> service) {
        PlatformServices::EnsureRegistered();
        S().replacement = std::move(service);
        S().inForce = S().replacement ? S().replacement.get() : S().build;
    }
    static void RestoreBuild() {
        S().replacement.reset();
        S().inForce = S().build;
    }

  private:
    struct State {
        Service* build = nullptr;
        Service* inForce = nullptr;
        std::unique_ptr<Service> ownedBuild;
        std::unique_ptr<Service> replacement;
    };
    static void UseBuild(Service* service) {
        S().build = service;
        if (!S().replacement) S().inForce = service;
    }
    static State& S() {
        static State s;
        return s;
    }
};
