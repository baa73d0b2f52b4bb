#include "engine/render/gl/GlRenderTarget.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

namespace engine {

GlRenderTarget::~GlRenderTarget() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
}

std::unique_ptr<GlRenderTarget> GlRenderTarget::Create(int width, int height) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        Log::Error("Renderer: no offscreen target of {}x{} pixels", width, height);
        return nullptr;
    }
    std::unique_ptr<GlRenderTarget> target(new GlRenderTarget(width, height));
    glGenFramebuffers(1, &target->_framebuffer);
    glGenRenderbuffers(1, &target->_color);
    glGenRenderbuffers(1, &target->_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target->_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, target->_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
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
