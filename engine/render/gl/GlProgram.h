#pragma once

#include <memory>
#include <string>

namespace engine {

/// A linked GLSL 3.30 program. Needs a current context; the destructor needs the same one.
class GlProgram {
public:
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Null, after an error line with the compiler's log, when a stage does not compile or link.
    [[nodiscard]] static std::unique_ptr<GlProgram> Build(const std::string& name, const char* vertexSource,
                                                          const char* fragmentSource);

    void Use() const;
    /// -1 for a uniform the program does not have (or the compiler removed).
    [[nodiscard]] int Uniform(const char* name) const;
    [[nodiscard]] unsigned Id() const { return _id; }

private:
    explicit GlProgram(unsigned id) : _id(id) {}
    unsigned _id;
};

}  // namespace engine
