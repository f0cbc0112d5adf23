/*
 * Lets game code end the application through a scene node that passes the request to the engine's
 * host bridge.
 */
#include "services/jniTest.h"

#include "engine/platform/HostBridge.h"

eng::RefPtr<jniTest> jniTest::create() { return eng::makeRef<jniTest>(); }

bool jniTest::init() { return eng::Node::init(); }

void jniTest::JavaExit() { eng::HostBridge::requestExit(); }
