#pragma once

#include <string>
#include <string_view>

namespace quillory {

/// Why a browser would reject @p list as a comma-separated list of CSS
/// selectors, such as "nav, header, .sidebar"; empty when it takes it.
/// Pseudo-elements, namespaces and the nesting selector "&" are refused too:
/// no element lies inside them.
std::string SelectorListProblem(std::string_view list);

/// The selector that matches what lies in or inside an element of the list
/// @p only (every element when it is empty) and neither is nor lies inside
/// one of @p skip, as a string of pseudo-classes to put after a selector;
/// empty when both are. "<" and "&" are written as CSS escapes, so the text
/// can stand in a style element and in an attribute of an XHTML page.
std::string ScopeSelector(std::string_view only, std::string_view skip);

} // namespace quillory
