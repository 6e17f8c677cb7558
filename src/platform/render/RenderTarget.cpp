/*
 * Owns an OpenGL framebuffer with its attachments and rebuilds them when another size or kind is
 * asked for. A nonzero fbo_ marks a finished target; a failed build, a release and a texture
 * hand-over zero it along with the size, so the next Create starts afresh. A build ends with the
 * window's framebuffer bound, so drawing into the target needs Bind afterwards.
 */
#include "platform/render/RenderTarget.h"

#include "platform/render/Gl.h"
#include "platform/render/GlProgram.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

namespace {

constexpr int kMaxSize = 8192;  // pixels per side

}  // namespace

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  // GL names can only be deleted with a context current. Without one they are just forgotten, and
  // the fields below are zeroed either way, so a second Release does nothing.
  if (GlProgram::HasCurrentContext()) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  }
  fbo_ = texture_ = depthStencil_ = 0;
  size_ = glm::ivec2(0);
}

unsigned RenderTarget::TakeTexture() {
  // Zeroed first, so that no later Release deletes the texture the caller now owns. Deleting the
  // framebuffer only detaches it.
  unsigned t = std::exchange(texture_, 0);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  fbo_ = depthStencil_ = 0;
  size_ = glm::ivec2(0);
  return t;
}

bool RenderTarget::Create(glm::ivec2 size, Kind kind) {
  // Clamped before the comparison, so repeating an oversized request still matches: 10000 by 500
  // becomes 8192 by 500 both times and the second call returns at once.
  size = glm::clamp(size, glm::ivec2(1), glm::ivec2(kMaxSize));
  if (fbo_ && size == size_ && kind == kind_) return true;
  Release();
  size_ = size;
  kind_ = kind;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (kind == Kind::Color) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  } else {
    // Compared in the shader's shadow sampler; linear filtering blends four comparisons.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size.x, size.y, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off; desktop GL
    // 3.3 would otherwise report the framebuffer as incomplete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) Release();
  return complete;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

bool RenderTarget::CopyDepthFrom(const RenderTarget& source) {
  // Checked before any GL call, so a refused copy leaves the bindings as they were.
  if (!fbo_ || !source.fbo_ || kind_ != Kind::Depth || source.kind_ != Kind::Depth || size_ != source.size_)
    return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  // The scissor would clip the copy.
  glDisable(GL_SCISSOR_TEST);
  // Depth can only be blitted with GL_NEAREST and between equal formats; Create gives every depth
  // target the same 16-bit one.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void RenderTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
  const auto row = static_cast<size_t>(size_.x) * 4;
  rgba.resize(row * static_cast<size_t>(size_.y));
  if (!fbo_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows start at the bottom; pictures start at the top.
  std::vector<uint8_t> swap(row);
  // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3, while
  // row 2 stays put.
  for (int y = 0; y < size_.y / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(size_.y - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
}

}  // namespace platform
