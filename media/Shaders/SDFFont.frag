// Distance-field text. The page's alpha holds the distance to a glyph's outline: 0.5 on it, larger
// inside. Coverage is a smooth step around uFatness; the band from the edge to uBorderSize further in
// takes uBorderColor. Compiled with SHADOWS defined, a second sample shifted by uShadowOffset draws a
// soft shadow behind the text.
uniform sampler2D uTextureUnit0;
uniform float uSmoothing;
uniform float uFatness;
uniform float uBorderSize;
uniform vec3 uBorderColor;
#ifdef SHADOWS
uniform vec2 uShadowOffset;
uniform float uShadowSmoothing;
uniform vec4 uShadowColor;
#endif
varying vec2 vTextureCoord0;

// smoothstep is undefined for equal edges; a zero width stays a (nearly) hard step instead.
float edge(float threshold, float halfWidth, float distance)
{
	float w = max(halfWidth, 0.0001);
	return smoothstep(threshold - w, threshold + w, distance);
}

void main()
{
	float distance = texture2D(uTextureUnit0, vTextureCoord0).a;
	float alpha = edge(uFatness, uSmoothing, distance);
	float borderFactor = edge(uFatness + uBorderSize, uSmoothing, distance);
	vec4 textColor = vec4(mix(uBorderColor, gl_Color.rgb, borderFactor), alpha * gl_Color.a);
#ifdef SHADOWS
	float shadowDistance = texture2D(uTextureUnit0, vTextureCoord0 - uShadowOffset).a;
	float shadowAlpha = edge(uFatness, uShadowSmoothing, shadowDistance);
	vec4 shadowColor = vec4(uShadowColor.rgb, uShadowColor.a * shadowAlpha);
	gl_FragColor = mix(shadowColor, textColor, textColor.a);
#else
	gl_FragColor = textColor;
#endif
}
