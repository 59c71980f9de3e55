# SPDX-License-Identifier: Apache-2.0
"""The tooltip a browser shows where the pointer rests: the title of the element under the pointer or of its
nearest ancestor that has one (an SVG <title> child, or an HTML title attribute)."""


def hover_tooltip(browser, element, across=0.5, down=0.5):
    """Moves the pointer onto the element as a person would, at the fractions `across` and `down` of its
    box, and reads the tooltip shown there."""
    from selenium.webdriver.common.action_chains import ActionChains

    browser.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
    box = browser.execute_script("const r = arguments[0].getBoundingClientRect();"
                                 "return {width: r.width, height: r.height};", element)
    ActionChains(browser).move_to_element_with_offset(
        element, round((across - 0.5) * box["width"]), round((down - 0.5) * box["height"])).perform()
    return browser.execute_script(
        "const box = arguments[0].getBoundingClientRect();"
        "const under = document.elementFromPoint(box.x + box.width * arguments[1],"
        "                                        box.y + box.height * arguments[2]);"
        "if (!under || !under.matches(':hover')) return 'the pointer is not on it';"
        "for (let e = under; e; e = e.parentElement) {"
        "  const title = Array.from(e.children).find(c => c.localName === 'title' &&"
        "                                                 c.namespaceURI === 'http://www.w3.org/2000/svg');"
        "  if (title) return title.textContent;"
        "  if (e.hasAttribute('title')) return e.getAttribute('title');"
        "}"
        "return 'no tooltip';", element, across, down)
