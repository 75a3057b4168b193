#pragma once

// Hands out a member that Qt's text classes keep to themselves, for the few places where the
// public and private interfaces both fall short. An explicit instantiation may name a private
// member; the friend function it defines gives the member out:
//
//     namespace grant {
//     struct LayoutWidth {
//         using type = qreal (Layout::*)() const;
//         friend type granted(LayoutWidth);
//     };
//     template struct Grant<LayoutWidth, &Layout::textWidth>;
//     }
//     ... (layout.*granted(grant::LayoutWidth{}))() ...
//
// The tags live in this namespace, each named for what it gives, and declare their friend outside
// any template: GRANT_TAGS_BEGIN and GRANT_TAGS_END keep the compiler from warning of that.
namespace grant {

template <typename Tag, typename Tag::type Member> struct Grant {
    friend typename Tag::type granted(Tag) { return Member; }
};

} // namespace grant

#define GRANT_TAGS_BEGIN                                                                           \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wnon-template-friend\"")
#define GRANT_TAGS_END _Pragma("GCC diagnostic pop")
