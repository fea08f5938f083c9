/*
 * Carries a game call through JNI in fixed steps: check the signature against the arguments, get
 * this thread's environment, open a local frame, look up class and method, convert the arguments,
 * call, and convert the result. A failure at any step ends in nullopt, with any Java exception
 * cleared first, because hardly any JNI function may run while one is pending. The mutex guards
 * only the class and method maps and is not held during JNI lookups or calls. The text converters
 * at the end replace malformed input instead of failing.
 */
#include "host/jni_host.h"

#include "engine/core/log.h"

namespace game {
namespace {

constexpr jint Jni_Version = JNI_VERSION_1_6;
constexpr const char* String_Type = "Ljava/lang/String;";
// Must equal the length of String_Type: the parser both compares and skips this many characters.
constexpr std::size_t String_Type_Length = 18;

// What a signature asks for: each argument an int ('I') or a String ('S'); a void or String result.
struct Signature {
    std::string Args;
    bool Returns_Text = false;
};

// Reads the argument letters up to the closing parenthesis, then the result type.
// "(ILjava/lang/String;)V" gives Args "IS" and Returns_Text false; any other type, such as "(J)V",
// gives nullopt.
std::optional<Signature> Parse_Signature(const std::string& text) {
    if (text.empty() || text[0] != '(') return std::nullopt;
    Signature sig;
    std::size_t i = 1;
    while (i < text.size() && text[i] != ')') {
        if (text[i] == 'I') {
            sig.Args += 'I';
            ++i;
        } else if (text.compare(i, String_Type_Length, String_Type) == 0) {
            sig.Args += 'S';
            i += String_Type_Length;
        } else {
            return std::nullopt;
        }
    }
    // The text ended before a closing parenthesis, as in "(I".
    if (i >= text.size()) return std::nullopt;
    const std::string result = text.substr(i + 1);
    if (result == "V") return sig;
    if (result == String_Type) {
        sig.Returns_Text = true;
        return sig;
    }
    return std::nullopt;
}

// JNI reads each argument as the signature says, without checking it, so a wrong count or kind has
// to be caught before the call.
bool Args_Fit(const Signature& sig, const std::vector<Host_Arg>& args) {
    if (sig.Args.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool is_int = std::holds_alternative<int>(args[i]);
        if (is_int != (sig.Args[i] == 'I')) return false;
    }
    return true;
}

// Detaches, when the thread ends, a thread that a call attached.
struct Attached_Thread {
    // Stays null on threads the JVM already knew, so those are not detached here.
    JavaVM* Vm = nullptr;
    ~Attached_Thread() {
        if (Vm) Vm->DetachCurrentThread();
    }
};
thread_local Attached_Thread Attached;

// A local frame for one call: every local reference made inside dies with it.
class Local_Frame {
public:
    Local_Frame(JNIEnv* env, jint capacity) : m_Env(env) {
        m_Open = env->PushLocalFrame(capacity) == JNI_OK;
        if (!m_Open) Clear_Java_Exception(env, "a local frame");
    }
    ~Local_Frame() {
        // Popping after a failed push would close the caller's frame instead.
        if (m_Open) m_Env->PopLocalFrame(nullptr);
    }
    Local_Frame(const Local_Frame&) = delete;
    Local_Frame& operator=(const Local_Frame&) = delete;
    bool Open() const { return m_Open; }

private:
    JNIEnv* m_Env;
    bool m_Open = false;
};

// An empty Java string gives an empty text, not nullopt; only an exception gives nullopt.
std::optional<std::string> Read_String(JNIEnv* env, jstring text, const std::string& what) {
    const jsize length = env->GetStringLength(text);
    if (Clear_Java_Exception(env, what)) return std::nullopt;
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (Clear_Java_Exception(env, what)) return std::nullopt;
    return Utf16_To_Utf8(units);
}

}  // namespace

Jni_Host::Jni_Host(JavaVM* vm) : m_Vm(vm) {}

Jni_Host::~Jni_Host() {
    // Only from a thread the JVM already knows: a destructor never attaches.
    void* env = nullptr;
    // If the JVM has gone or this thread is unknown to it, the references are left alone. Method
    // ids are not references and need no release.
    if (!m_Vm || m_Vm->GetEnv(&env, Jni_Version) != JNI_OK) return;
    for (const auto& entry : m_Classes) static_cast<JNIEnv*>(env)->DeleteGlobalRef(entry.second);
}

// Asks for the environment first and attaches only when the JVM reports the thread as detached.
// Later calls on an attached thread therefore return at the GetEnv step.
JNIEnv* Jni_Host::Env_Of(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint got = vm->GetEnv(&env, Jni_Version);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    if (got != JNI_EDETACHED) {
        eng::logOnce("HOST:env", "HOST: no JNI environment (error %d)", static_cast<int>(got));
        return nullptr;
    }
    JavaVMAttachArgs attach_args{Jni_Version, const_cast<char*>("Quillabee"), nullptr};
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK's as void**.
    const jint done = vm->AttachCurrentThread(&attached, &attach_args);
#else
    const jint done = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), &attach_args);
#endif
    if (done != JNI_OK || !attached) {
        eng::logOnce("HOST:attach", "HOST: cannot attach a thread to the JVM (error %d)", static_cast<int>(done));
        return nullptr;
    }
    // Arms the detach at thread exit; a thread that ends while still attached is an error to the
    // JVM.
    Attached.Vm = vm;
    return attached;
}

// Returns a global reference owned by m_Classes, so callers must not delete it. Failures are not
// cached: a missing class is looked up again on the next call, though logged once.
jclass Jni_Host::Find_Class(JNIEnv* env, const std::string& class_path) {
    {
        // The lock ends with this block, before FindClass. Loading a class can run Java code, and
        // if that called back into this host it would lock the same non-recursive mutex twice.
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto found = m_Classes.find(class_path);
        if (found != m_Classes.end()) return found->second;
    }
    if (!Is_Class_Path(class_path)) {
        eng::logOnce("HOST:class:" + class_path, "HOST: no class %s (a class path is written with slashes)",
                     class_path.c_str());
        return nullptr;
    }
    jclass local = env->FindClass(class_path.c_str());
    // A missing class raises NoClassDefFoundError; a class that fails to load raises its error.
    const std::optional<std::string> error = Take_Java_Exception(env);
    if (error || !local) {
        eng::logOnce("HOST:class:" + class_path, "HOST: no class %s (%s)", class_path.c_str(),
                     error.value_or("not found").c_str());
        return nullptr;
    }
    // The local reference dies with the caller's frame and is valid only on this thread; the
    // global one outlives both.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    if (Clear_Java_Exception(env, "keeping " + class_path) || !global) return nullptr;
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto [slot, inserted] = m_Classes.emplace(class_path, global);
    if (!inserted) env->DeleteGlobalRef(global);  // another thread was first
    return slot->second;
}

// A method id stays valid while its class is loaded, which the global reference in m_Classes
// ensures, so ids can be cached and shared between threads.
jmethodID Jni_Host::Find_Method(JNIEnv* env, jclass cls, const std::string& class_path, const std::string& method,
                                const std::string& signature) {
    // The signature is part of the key, so overloads get separate entries; "vibrate" with "(I)V"
    // is stored as "vibrate(I)V".
    auto key = std::make_pair(class_path, method + signature);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto found = m_Methods.find(key);
        if (found != m_Methods.end()) return found->second;
    }
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    // A missing method raises NoSuchMethodError; a failing static initialiser raises its error.
    const std::optional<std::string> error = Take_Java_Exception(env);
    if (error || !id) {
        eng::logOnce("HOST:method:" + class_path + "." + method + signature, "HOST: no method %s%s in %s (%s)",
                     method.c_str(), signature.c_str(), class_path.c_str(), error.value_or("not found").c_str());
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    // If another thread stored this key meanwhile, its entry stays; both ids name the same method.
    m_Methods.emplace(std::move(key), id);
    return id;
}

std::optional<std::string> Jni_Host::Call_Static(const std::string& class_path, const std::string& method,
                                                 const std::string& signature, const std::vector<Host_Arg>& args) {
    const std::optional<Signature> sig = Parse_Signature(signature);
    // Refused before any JNI call, so a bad signature needs neither a JVM nor an attached thread.
    if (!sig || !Args_Fit(*sig, args)) {
        eng::logOnce("HOST:signature:" + method + signature,
                     "HOST: %s%s not called (only int and String arguments and a void or String result, "
                     "matching the arguments given)",
                     method.c_str(), signature.c_str());
        return std::nullopt;
    }
    JNIEnv* env = Env_Of(m_Vm);
    if (!env) return std::nullopt;
    Clear_Java_Exception(env, "a call before " + method);  // left by someone else: it would abort us

    // The class (until it is kept), each String argument, the result.
    Local_Frame frame(env, static_cast<jint>(args.size()) + 4);
    // Two arguments ask for room for 2 + 4 = 6 references. If the JVM cannot grant it, the call is
    // dropped.
    if (!frame.Open()) return std::nullopt;
    jclass cls = Find_Class(env, class_path);
    if (!cls) return std::nullopt;
    jmethodID id = Find_Method(env, cls, class_path, method, signature);
    if (!id) return std::nullopt;

    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const int* number = std::get_if<int>(&args[i])) {
            // A jvalue is a union: an int goes into i, an object reference into l.
            values[i].i = *number;
            continue;
        }
        const std::u16string units = Utf8_To_Utf16(std::get<std::string>(args[i]));
        jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
        // Leaving early is fine here: the frame's destructor releases the strings already made.
        if (Clear_Java_Exception(env, "a text for " + method) || !text) return std::nullopt;
        values[i].l = text;
    }

    if (!sig->Returns_Text) {
        env->CallStaticVoidMethodA(cls, id, values.data());
        Clear_Java_Exception(env, method);
        // Success and failure look the same to the caller of a void method; only the log tells
        // them apart.
        return std::nullopt;
    }
    jobject result = env->CallStaticObjectMethodA(cls, id, values.data());
    if (Clear_Java_Exception(env, method) || !result) return std::nullopt;
    // The signature was resolved with a String result, so the cast holds. The text is copied out
    // before the frame closes and frees the reference.
    return Read_String(env, static_cast<jstring>(result), method);
}

// Accepts "a/b" and rejects "", "/a", "a/", "a//b", "a.b", "La;" and "[I".
bool Is_Class_Path(const std::string& class_path) {
    if (class_path.empty() || class_path.front() == '/' || class_path.back() == '/') return false;
    char previous = 0;
    for (const char c : class_path) {
        if (c == '.' || c == ';' || c == '[' || (c == '/' && previous == '/')) return false;
        previous = c;
    }
    return true;
}

std::optional<std::string> Take_Java_Exception(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::nullopt;
    jthrowable thrown = env->ExceptionOccurred();
    // Has to come before the lookups below, which may not run with an exception pending. The
    // throwable stays reachable through the local reference.
    env->ExceptionClear();
    // Kept as the answer when any step of reading toString() fails.
    std::string description = "an exception";
    // Its toString() names the exception and its message; a failure there is cleared as well.
    if (thrown && env->PushLocalFrame(4) == JNI_OK) {
        jclass throwable = env->FindClass("java/lang/Throwable");
        jmethodID to_string = throwable && !env->ExceptionCheck()
                                  ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;")
                                  : nullptr;
        jobject text = to_string && !env->ExceptionCheck() ? env->CallObjectMethod(thrown, to_string) : nullptr;
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (text) {
            const jsize length = env->GetStringLength(static_cast<jstring>(text));
            std::u16string units(static_cast<std::size_t>(length), u'\0');
            if (length > 0)
                env->GetStringRegion(static_cast<jstring>(text), 0, length, reinterpret_cast<jchar*>(units.data()));
            if (env->ExceptionCheck()) env->ExceptionClear();
            else description = Utf16_To_Utf8(units);
        }
        env->PopLocalFrame(nullptr);
    } else if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    // This reference was made outside the frame pushed above, and callers may have no frame of
    // their own, so it is deleted by hand.
    if (thrown) env->DeleteLocalRef(thrown);
    return description;
}

// True tells the caller that the JNI call just made failed and its result must not be used.
bool Clear_Java_Exception(JNIEnv* env, const std::string& what) {
    const std::optional<std::string> error = Take_Java_Exception(env);
    if (error) eng::logf("HOST: %s threw %s", what.c_str(), error->c_str());
    return error.has_value();
}

std::u16string Utf8_To_Utf16(const std::string& text) {
    std::u16string out;
    // Enough for any input: sequences of one to three bytes give one unit, four bytes give two,
    // and a bad sequence gives one.
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        char32_t code = 0;
        std::size_t extra = 0;
        char32_t least = 0;  // the smallest code point of this length (shorter forms are malformed)
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            extra = 1;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            extra = 2;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07;
            extra = 3;
            least = 0x10000;
        } else {
            // A stray continuation byte, or a lead byte of 0xF8 and up, is replaced on its own and
            // reading resumes at the next byte.
            out += u'\uFFFD';
            ++i;
            continue;
        }
        std::size_t taken = 1;
        // Each continuation byte adds six bits. E2 82 AC starts with code 0x2, becomes 0x82, then
        // 0x20AC, and ends with taken at 3.
        while (taken <= extra && i + taken < size && (bytes[i + taken] & 0xC0) == 0x80) {
            code = (code << 6) | (bytes[i + taken] & 0x3F);
            ++taken;
        }
        // Catches sequences cut short, overlong forms, values past the Unicode range and encoded
        // surrogates. C0 80 decodes to 0, below 0x80, and is replaced. E2 82 41 stops with taken
        // at 2, so one U+FFFD is written and 41 is then read as "A".
        if (taken <= extra || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out += u'\uFFFD';
            i += taken;  // the bad sequence as far as it looked like one
            continue;
        }
        i += taken;
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // Splits the 20 bits left into a surrogate pair: 0x1F600 becomes 0xF600, giving 0xD800
            // + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    }
    return out;
}

std::string Utf16_To_Utf8(const std::u16string& text) {
    std::string out;
    // Only a starting size; a unit can take up to three bytes, and the string grows as needed.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Joins a valid pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
            // step of i skips the second half.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // Only this half is replaced; the unit after it is still read on its own.
            code = 0xFFFD;  // half of a pair
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            // The lead byte holds the top bits and each later byte six more: 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace game
