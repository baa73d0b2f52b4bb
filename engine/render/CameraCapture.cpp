#include "engine/render/CameraCapture.h"

namespace engine {
namespace {

// Everything runs on the main thread, and one renderer draws at a time.
CameraCapture* g_current = nullptr;

}  // namespace

CameraCapture* CameraCapture::Current() {
    return g_current;
}

void CameraCapture::SetCurrent(CameraCapture* capture) {
    g_current = capture;
}

}  // namespace engine
