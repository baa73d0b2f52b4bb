/*
 * Builds a framebuffer from a colour and a depth renderbuffer that the object owns and deletes
 * together. Creation checks the size, lowers the sample count to what the driver offers and leaves
 * the default framebuffer bound, so the caller binds the target itself before drawing.
 */
#include "engine/render/gl/GlRenderTarget.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

GlRenderTarget::~GlRenderTarget() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
}

std::unique_ptr<GlRenderTarget> GlRenderTarget::Create(int width, int height, int samples) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        Log::Error("Renderer: no offscreen target of {}x{} pixels", width, height);
        return nullptr;
    }
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a driver limit of 8, a request for 16 gives 8 and a request for 0 gives 1.
    samples = std::clamp(samples, 1, std::max(maxSamples, 1));
    // Owned from here on: returning null for an incomplete framebuffer lets the destructor free
    // all three GL objects.
    std::unique_ptr<GlRenderTarget> target(new GlRenderTarget(width, height, samples));
    glGenFramebuffers(1, &target->_framebuffer);
    glGenRenderbuffers(1, &target->_color);
    glGenRenderbuffers(1, &target->_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target->_color);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, target->_depth);
    // Depth takes the same sample count as colour; a framebuffer with differing counts is
    // incomplete.
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target->_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->_color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->_depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: the offscreen target of {}x{} is incomplete (0x{:x})", width, height, status);
        return nullptr;
    }
    return target;
}

}  // namespace engine
